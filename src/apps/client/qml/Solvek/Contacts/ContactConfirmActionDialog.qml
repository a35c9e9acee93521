import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A modal question with a cancel and an accept button and an optional check box.
Popup {
    id: dialog

    property string title
    property string question
    property string cancelButtonText: qsTr("Отмена")
    property string acceptButtonText: qsTr("ОК")
    property string checkBoxTitle
    property alias checkBoxChecked: box.checked

    signal cancel
    signal accept(var checked)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(360)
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
            font: Theme.fonts.title
            color: Theme.colors.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        Label {
            Layout.fillWidth: true
            text: dialog.question
            font: Theme.fonts.text
            color: Theme.colors.secondaryText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        CheckBox {
            id: box

            objectName: "confirmCheckBox"
            visible: dialog.checkBoxTitle !== ""
            text: dialog.checkBoxTitle
            Accessible.name: text
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "confirmCancel"
                text: dialog.cancelButtonText
                flat: true
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.cancel()
                }
            }

            Button {
                objectName: "confirmAccept"
                text: dialog.acceptButtonText
                highlighted: true
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.accept(box.checked)
                }
            }
        }
    }
}
