import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The settings pages' question: an optional title, a text, a cancel and a confirm button.
Dialog {
    id: dialog

    property alias text: message.text
    property string confirmText: qsTr("ОК")
    property string cancelText: qsTr("Отмена")

    modal: true
    implicitHeight: implicitContentHeight + implicitHeaderHeight + implicitFooterHeight
                    + topPadding + bottomPadding

    Label {
        id: message

        width: parent ? parent.width : implicitWidth
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text
    }

    footer: RowLayout {
        spacing: Theme.spacing
        layoutDirection: Qt.RightToLeft

        Button {
            objectName: dialog.objectName + "Confirm"
            text: dialog.confirmText
            highlighted: true
            Accessible.name: text
            onClicked: dialog.accept()
        }
        Button {
            objectName: dialog.objectName + "Cancel"
            text: dialog.cancelText
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
