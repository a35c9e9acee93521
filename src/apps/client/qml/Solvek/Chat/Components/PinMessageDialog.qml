import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Pinning a message (with a notice to the members, checked each time it opens) or unpinning
// one or several.
Popup {
    id: dialog

    property string messageId
    property int rowHint: -1
    property bool pin: true
    property bool unpinMultiple: false
    property bool unpinIsSelection: false

    signal pinMessage(bool notify)

    objectName: "pinMessageDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(148)
    padding: Theme.largeSpacing

    onClosed: notifyBox.checked = true

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Label {
            objectName: "pinMessageQuestion"
            Layout.fillWidth: true
            text: dialog.pin ? qsTr("Хотите закрепить сообщение?")
                             : qsTr("Вы действительно хотите открепить ")
                               + (dialog.unpinMultiple ? qsTr("сообщения?") : qsTr("сообщение?"))
            wrapMode: Text.Wrap
            color: Theme.colors.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        CheckBox {
            id: notifyBox

            objectName: "pinMessageNotify"
            visible: dialog.pin
            checked: true
            text: qsTr("Уведомить участников")
            Accessible.name: text
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "pinMessageCancel"
                text: qsTr("Отмена")
                flat: true
                Accessible.name: text
                onClicked: dialog.close()
            }

            Button {
                objectName: "pinMessageAccept"
                text: dialog.pin ? qsTr("Закрепить") : qsTr("Открепить")
                highlighted: true
                Accessible.name: text
                onClicked: {
                    dialog.pinMessage(dialog.pin && notifyBox.checked)
                    dialog.close()
                }
            }
        }
    }
}
