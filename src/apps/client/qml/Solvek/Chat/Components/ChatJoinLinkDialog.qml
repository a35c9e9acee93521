import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// The chat's invitation link: copied for others, or revoked for a new one. The page asks for
// a link before it opens the dialog and keeps the error state: a failure shows until the link
// changes or the user revokes.
Popup {
    id: dialog

    property string link
    property bool error: false

    signal createChatJoinLink(bool revokeOldLink)
    signal copyChatJoinLinkToClipboard

    objectName: "chatJoinLinkDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(284)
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
            objectName: "chatJoinLinkTitle"
            Layout.fillWidth: true
            text: qsTr("Пригласить по ссылке")
            font: Theme.fonts.title
            color: Theme.colors.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.smallSpacing

            TextField {
                id: linkField

                objectName: "chatJoinLinkField"
                Layout.fillWidth: true
                readOnly: true
                // A link from the service is shown as it is, never as markup.
                text: dialog.link
                Accessible.name: qsTr("Ссылка-приглашение")

                Rectangle {
                    anchors.fill: parent
                    visible: dialog.error
                    color: "transparent"
                    radius: Theme.radius
                    border.color: Theme.colors.accentNegative
                    border.width: Theme.borderWidth
                }
            }

            ToolButton {
                objectName: "chatJoinLinkRevoke"
                icon.name: "icons/refresh"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Отозвать ссылку")
                Accessible.name: ToolTip.text
                onClicked: dialog.createChatJoinLink(true)
            }
        }

        Label {
            objectName: "chatJoinLinkError"
            Layout.fillWidth: true
            visible: dialog.error
            text: qsTr("Ошибка соединения. Попробуйте ещё раз")
            wrapMode: Text.Wrap
            font: Theme.fonts.smallText
            color: Theme.colors.accentNegative
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing

            Button {
                objectName: "chatJoinLinkClose"
                text: qsTr("Закрыть")
                flat: true
                Accessible.name: text
                onClicked: dialog.close()
            }

            Button {
                objectName: "chatJoinLinkCopy"
                text: qsTr("Копировать")
                highlighted: true
                enabled: dialog.link !== ""
                Accessible.name: text
                onClicked: dialog.copyChatJoinLinkToClipboard()
            }
        }
    }
}
