import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// The wizard's numbers as text, one a line.
Page {
    id: root

    property int maxPhoneNumbers: 100
    property alias text: editor.text
    readonly property int lineCount: editor.text.length === 0 ? 0 : editor.text.split("\n").length

    signal back
    signal added(var lines)

    objectName: "smsBatchEdit"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.spacing

        WizardHeader {
            Layout.fillWidth: true
            title: qsTr("Добавить номера")
            description: qsTr("Номера телефонов должны содержать не менее 6 и не более 16 цифр")
        }

        RowLayout {
            Label {
                Layout.fillWidth: true
                text: qsTr("Список номеров")
                color: Theme.colors.text
            }

            Label {
                objectName: "smsBatchCounter"
                text: root.lineCount + "/" + root.maxPhoneNumbers
                color: Theme.colors.secondaryText
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TextArea {
                id: editor

                objectName: "smsBatchEditor"
                placeholderText: qsTr("Введите номера адресатов вручную, каждый номер с новой строки. Не более %1 номеров адресатов.").arg(root.maxPhoneNumbers)
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                Accessible.name: qsTr("Список номеров")
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "smsBatchBack"
                text: qsTr("Назад")
                Accessible.name: text
                onClicked: root.back()
            }

            Button {
                objectName: "smsBatchAdd"
                text: qsTr("Добавить")
                highlighted: true
                Accessible.name: text
                onClicked: root.added(editor.text.split("\n"))
            }
        }
    }
}
