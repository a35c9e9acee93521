import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Shown when the user tries to leave a page holding invalid input: "ОК" leaves the input
// for correcting, "Отмена" asks the page to roll it back.
Dialog {
    id: dialog

    signal cancelChanges

    objectName: "settingsErrorDialog"
    modal: true
    implicitHeight: implicitContentHeight + implicitFooterHeight + topPadding + bottomPadding

    Label {
        id: message

        width: parent ? parent.width : implicitWidth
        text: qsTr("Некоторые поля заполнены неверными данными. Укажите корректные")
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text
    }

    footer: RowLayout {
        spacing: Theme.spacing
        layoutDirection: Qt.RightToLeft

        Button {
            objectName: "settingsErrorOk"
            text: qsTr("ОК")
            highlighted: true
            Accessible.name: text
            onClicked: dialog.accept()
        }
        Button {
            objectName: "settingsErrorCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Item {
            Layout.fillWidth: true
        }
    }

    onRejected: dialog.cancelChanges()
}
