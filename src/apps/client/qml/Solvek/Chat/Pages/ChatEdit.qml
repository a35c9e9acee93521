import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Conversations

// Editing a group or channel: every change goes out at once through the signals, which the
// chat tab hands to the chat list.
Page {
    id: page

    // The chat list's open chat, which the values below follow unless set on their own.
    property OpenChat chat: null
    property string accountId: page.chat ? page.chat.account : ""
    property string contactId: page.chat ? page.chat.contactId : ""
    property bool isChannel: page.chat ? page.chat.isChannel : false
    property bool isOpenChannel: page.chat ? page.chat.isOpenChannel : false
    property bool isPublic: page.chat ? page.chat.isPublic : false
    property string topic: page.chat ? page.chat.topic : ""
    property string description: page.chat ? page.chat.conversationDescription : ""
    property string avatarId: page.chat ? page.chat.avatarId : ""
    // Off while the fields take the chat's values, so that filling them sends nothing.
    property bool ready: false

    signal editTopic(string topic)
    signal editDescription(string description)
    signal editAvatar(string avatarPath)
    signal editChannelType(bool isOpen)
    signal editIsPublic(bool isPublic)

    objectName: "chatEdit"
    Accessible.name: title
    title: isChannel ? qsTr("Изменить канал") : qsTr("Изменить чат")
    Component.onCompleted: {
        titleField.text = page.topic
        descriptionField.text = page.description
        access.setPublic(page.isPublic)
        access.setChannelOpen(page.isOpenChannel)
        page.ready = true
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 36
        width: Math.min(500, page.width - 2 * Theme.largeSpacing)
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.largeSpacing

            AvatarEditor {
                id: avatarEditor

                objectName: "chatEditAvatar"
                Layout.preferredWidth: 88
                Layout.preferredHeight: 88
                defaultColor: Utils.getAvatarColor(page.contactId)
                avatarPath: page.avatarId !== "" ? "image://avatar/" + page.avatarId : ""
                // A picture of the service is the chat's own; anything else was chosen here.
                onAvatarPathChanged: {
                    if (page.ready && !avatarEditor.avatarPath.startsWith("image://avatar/"))
                        page.editAvatar(avatarEditor.avatarPath)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true

                TextField {
                    id: titleField

                    objectName: "chatEditTitle"
                    Layout.fillWidth: true
                    maximumLength: 64
                    placeholderText: page.isChannel ? qsTr("Название канала")
                                                    : qsTr("Название чата")
                    Accessible.name: placeholderText
                    onEditingFinished: if (page.ready) page.editTopic(text.trim())
                }

                Button {
                    objectName: "chatEditRemoveAvatar"
                    visible: page.avatarId !== ""
                    flat: true
                    text: qsTr("Удалить фото")
                    Accessible.name: text
                    onClicked: page.editAvatar("")
                }
            }
        }

        TextArea {
            id: descriptionField

            objectName: "chatEditDescription"
            Layout.fillWidth: true
            Layout.minimumHeight: 64
            Layout.maximumHeight: 150
            wrapMode: TextEdit.Wrap
            placeholderText: page.isChannel ? qsTr("Описание канала") : qsTr("Описание чата")
            Accessible.name: placeholderText
            onTextChanged: if (length > 255) remove(255, length)
            onEditingFinished: if (page.ready) page.editDescription(text.trim())
        }

        ChatAccessEditor {
            id: access

            Layout.fillWidth: true
            namePrefix: "chatEdit"
            isChannel: page.isChannel
            onIsChannelOpenChanged: if (page.ready) page.editChannelType(access.isChannelOpen)
            onIsPublicChanged: if (page.ready) page.editIsPublic(access.isPublic)
        }
    }
}
