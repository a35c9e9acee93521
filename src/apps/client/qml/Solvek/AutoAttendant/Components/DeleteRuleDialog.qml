import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Asks before a rule is deleted.
Dialog {
    id: dialog

    signal deleteRule

    objectName: "deleteRuleDialog"
    modal: true
    anchors.centerIn: parent

    ColumnLayout {
        spacing: Theme.largeSpacing

        Label {
            text: qsTr("Вы действительно хотите удалить данное правило?")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "deleteRuleCancel"
                flat: true
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                objectName: "deleteRuleConfirm"
                highlighted: true
                text: qsTr("Удалить")
                Accessible.name: text
                onClicked: {
                    dialog.deleteRule()
                    dialog.close()
                }
            }
        }
    }
}
