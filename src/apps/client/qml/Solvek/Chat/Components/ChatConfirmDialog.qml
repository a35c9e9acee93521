import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A question before a chat action: cancel, accept and an optional check box. Each button
// closes the dialog first; closing it any other way answers nothing. The check box is
// cleared after every answer.
Popup {
    id: dialog

    property string title
    property string question
    property string acceptButtonText: qsTr("ОК")
    property string cancelButtonText: qsTr("Отменить")
    property string checkBoxTitle

    signal accepted(bool checked)

    objectName: "chatConfirmDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(460)
    padding: Theme.largeSpacing

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            text: dialog.title
            font.bold: true
            color: Theme.colors.text
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        Label {
            Layout.fillWidth: true
            text: dialog.question
            color: Theme.colors.text
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        CheckBox {
            id: box

            objectName: "chatConfirmCheckBox"
            visible: dialog.checkBoxTitle !== ""
            text: dialog.checkBoxTitle
            Accessible.name: text
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "chatConfirmCancel"
                text: dialog.cancelButtonText
                flat: true
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    box.checked = false
                }
            }

            Button {
                objectName: "chatConfirmAccept"
                text: dialog.acceptButtonText
                highlighted: true
                Accessible.name: text
                onClicked: {
                    const checked = box.checked
                    dialog.close()
                    box.checked = false
                    dialog.accepted(checked)
                }
            }
        }
    }
}
