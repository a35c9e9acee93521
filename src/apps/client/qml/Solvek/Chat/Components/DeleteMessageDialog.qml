import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// Deleting messages: for everybody or only here when the messages allow both, else only
// here. "Удалить у всех" is the choice each time the dialog opens.
Popup {
    id: dialog

    property bool allowDeleteForAll: false
    // The single message the dialog was opened for; empty for the selection.
    property string messageId

    signal deleteMessages(bool forAll)

    objectName: "deleteMessageDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(dialog.allowDeleteForAll ? 264 : 218)
    padding: Theme.largeSpacing

    onAboutToShow: forAllChoice.checked = true
    onClosed: dialog.messageId = ""

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Label {
            objectName: "deleteMessageTitle"
            Layout.fillWidth: true
            text: dialog.allowDeleteForAll ? qsTr("Удалить сообщение?") : qsTr("Удалить у меня")
            font.bold: true
            color: Theme.colors.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Label {
            Layout.fillWidth: true
            visible: !dialog.allowDeleteForAll
            text: qsTr("Вы не сможете видеть сообщение, но другие участники смогут отвечать на сообщение, копировать и пересылать")
            wrapMode: Text.Wrap
            color: Theme.colors.text
        }

        RadioButton {
            id: forAllChoice

            objectName: "deleteForAll"
            visible: dialog.allowDeleteForAll
            checked: true
            text: qsTr("Удалить у всех")
            Accessible.name: text
        }

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.largeSpacing
            visible: dialog.allowDeleteForAll
            text: qsTr("Сообщение исчезнет") + "<font color=\"" + Theme.colors.secondaryText + "\">"
                + qsTr(" у всех участников") + "</font>"
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            color: Theme.colors.text
        }

        RadioButton {
            id: forMeChoice

            objectName: "deleteForMe"
            visible: dialog.allowDeleteForAll
            text: qsTr("Удалить у меня")
            Accessible.name: text
        }

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.largeSpacing
            visible: dialog.allowDeleteForAll
            text: qsTr("Вы не сможете видеть") + "<font color=\"" + Theme.colors.secondaryText + "\">"
                + qsTr(" сообщение, но другие участники смогут отвечать на сообщение, копировать и пересылать") + "</font>"
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            color: Theme.colors.text
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "deleteMessageCancel"
                text: qsTr("ОТМЕНА")
                flat: true
                Accessible.name: text
                onClicked: dialog.close()
            }

            Button {
                objectName: "deleteMessageAccept"
                text: qsTr("УДАЛИТЬ")
                highlighted: true
                Accessible.name: text
                onClicked: {
                    dialog.deleteMessages(dialog.allowDeleteForAll && forAllChoice.checked)
                    dialog.close()
                }
            }
        }
    }
}
