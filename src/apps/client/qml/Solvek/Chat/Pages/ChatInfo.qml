import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Conferences
import Solvek.Conversations

// The information of a group or channel: avatar, title and description, notifications and
// history settings, the invitation and meeting links, the counts and the members with the
// administration the user's role allows. The chat tab sets the chat's values and handles the
// signals that leave the page.
// Not a bound file: a list view of this Qt cannot make a bound file's header (the title's).
Page {
    id: page

    // The chat list's open chat, which the values below follow unless set on their own.
    property OpenChat chat: null
    property string accountId: page.chat ? page.chat.account : ""
    property string chatJoinLink: page.chat ? page.chat.chatJoinLink : ""
    property int chatType: page.chat ? page.chat.chatType : Utils.Private
    property string avatarId: page.chat ? page.chat.avatarId : ""
    property string contactId: page.chat ? page.chat.contactId : ""
    property string topic: page.chat ? page.chat.topic : ""
    property string description: page.chat ? page.chat.conversationDescription : ""
    property string vcsLink: page.chat ? page.chat.vcsLink : ""
    property bool editNotifyMode: false
    property bool joinLinkError: false
    readonly property alias members: members
    readonly property bool isChannel: chatType === Utils.Channel
    readonly property bool isGroup: chatType === Utils.Group
    readonly property bool canAddMembers: members.canAddMembers

    signal editConversation
    signal showConversation(string contactId)
    signal showContact(string contactId)
    signal createChatJoinLink(bool revokeOldLink)
    signal copyChatJoinLinkToClipboard
    // The chat's meeting link is to be shown; an administrator may replace it.
    signal meetingLinkRequested(string link, bool canUpdate)

    function showAddMembersDialog() {
        if (canAddMembers)
            addMembersDialog.open()
    }

    function onCreateJoinLinkFailed() {
        joinLinkError = true
    }

    function countText(): string {
        let text = ""
        if (members.memberCount > 0)
            text = isChannel
                ? qsTr("%n подписчиков", "", members.memberCount)
                : qsTr("%n участников", "", members.memberCount)
        if (members.memberCount > 0 && members.adminCount > 0)
            text += ", "
        if (members.adminCount > 0)
            text += qsTr("%n администраторов", "", members.adminCount)
        return text
    }

    function notifyStateText(): string {
        if (!members.isMuted)
            return qsTr("Все сообщения")
        return members.isMutedMentionsAndReplies ? qsTr("Выключены") : qsTr("Упоминания и ответы")
    }

    objectName: "chatInfoPage"
    Accessible.name: isChannel ? qsTr("О канале") : qsTr("О чате")
    onAccountIdChanged: members.setConversation(accountId)
    onChatJoinLinkChanged: joinLinkError = false
    onMeetingLinkRequested: (link, canUpdate) => {
        meetingLinkDialog.canUpdate = canUpdate
        meetingLinkDialog.open()
    }
    onEditNotifyModeChanged: {
        if (editNotifyMode) {
            allMessagesSwitch.checked = !members.isMuted
            mentionsSwitch.checked = !members.isMutedMentionsAndReplies
        }
    }
    Component.onCompleted: members.setConversation(accountId)

    background: Rectangle {
        color: Theme.colors.primarySurface
    }

    ConversationMemberListProxyModel {
        id: members
    }

    ColumnLayout {
        id: notifySettings

        visible: page.editNotifyMode
        anchors.fill: parent
        anchors.margins: Theme.largeSpacing
        spacing: Theme.largeSpacing

        Switch {
            id: allMessagesSwitch

            objectName: "chatInfoAllMessages"
            Layout.fillWidth: true
            text: qsTr("Все сообщения")
            Accessible.name: text
            Accessible.description: qsTr("Уведомления обо всех новых сообщениях")
            onToggled: members.setMuteExtended(!allMessagesSwitch.checked, !mentionsSwitch.checked)
        }

        Switch {
            id: mentionsSwitch

            objectName: "chatInfoMentions"
            Layout.fillWidth: true
            enabled: !allMessagesSwitch.checked
            text: qsTr("Упоминания и ответы")
            Accessible.name: text
            Accessible.description: qsTr("Уведомления только о сообщениях, в которых вас упоминали или ответах на ваши сообщения")
            onToggled: members.setMuteExtended(!allMessagesSwitch.checked, !mentionsSwitch.checked)
        }

        Item {
            Layout.fillHeight: true
        }
    }

    ListView {
        id: memberList

        objectName: "chatInfoMembers"
        visible: !page.editNotifyMode
        anchors.fill: parent
        clip: true
        model: members
        boundsBehavior: Flickable.StopAtBounds
        Accessible.name: qsTr("Участники")
        ScrollBar.vertical: ScrollBar {}

        // The header and the rows reach the page by its id.
        // qmllint disable unqualified
        header: ColumnLayout {
            width: ListView.view ? ListView.view.width : 0
            spacing: Theme.spacing

            RowLayout {
                Layout.margins: Theme.largeSpacing
                spacing: Theme.largeSpacing

                ChatAvatar {
                    contactId: page.contactId
                    avatarId: page.avatarId
                    initials: ""
                    type: page.chatType
                    avatarSize: 88
                }

                Label {
                    objectName: "chatInfoTitle"
                    Layout.fillWidth: true
                    text: page.topic
                    textFormat: Text.PlainText
                    font: Theme.fonts.title
                    color: Theme.colors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.name: text
                }
            }

            Label {
                visible: page.description !== ""
                Layout.leftMargin: Theme.largeSpacing
                text: qsTr("Описание")
                font: Theme.fonts.smallText
                color: Theme.colors.secondaryText
            }

            TextEdit {
                objectName: "chatInfoDescription"
                visible: page.description !== ""
                Layout.fillWidth: true
                Layout.leftMargin: Theme.largeSpacing
                Layout.rightMargin: Theme.largeSpacing
                text: page.description
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Theme.fonts.text
                color: Theme.colors.text
                Accessible.name: text
            }

            Button {
                objectName: "chatInfoAddDescription"
                visible: page.description === "" && members.isAdmin
                Layout.leftMargin: Theme.largeSpacing
                flat: true
                text: qsTr("Добавить описание...")
                Accessible.name: text
                onClicked: page.editConversation()
            }

            RowLayout {
                visible: page.isGroup && members.isAdmin
                Layout.fillWidth: true
                Layout.leftMargin: Theme.largeSpacing
                Layout.rightMargin: Theme.largeSpacing

                Label {
                    Layout.fillWidth: true
                    text: qsTr("История чата")
                    font: Theme.fonts.text
                    color: Theme.colors.text
                }

                Button {
                    id: historyButton

                    objectName: "chatInfoHistory"
                    flat: true
                    text: members.showPreviousHistory ? qsTr("Видна") : qsTr("Скрыта")
                    Accessible.name: qsTr("История чата") + ": " + text
                    onClicked: historyMenu.popup(historyButton, 0, historyButton.height)

                    Menu {
                        id: historyMenu

                        MenuItem {
                            objectName: "chatInfoHistoryHidden"
                            text: qsTr("Скрыта")
                            Accessible.name: text
                            Accessible.description: qsTr("Новым участникам видны только новые\nсообщения")
                            onTriggered: members.setShowPreviousHistory(false)
                        }

                        MenuItem {
                            objectName: "chatInfoHistoryVisible"
                            text: qsTr("Видна")
                            Accessible.name: text
                            Accessible.description: qsTr("Вновь присоединившимся участникам\nбудет видно 200 последних сообщений")
                            onTriggered: members.setShowPreviousHistory(true)
                        }
                    }
                }
            }

            Switch {
                objectName: "chatInfoNotifications"
                visible: !page.isGroup
                Layout.fillWidth: true
                Layout.leftMargin: Theme.largeSpacing
                Layout.rightMargin: Theme.largeSpacing
                text: qsTr("Уведомления о сообщениях")
                checked: !members.isMuted
                Accessible.name: text
                onToggled: members.isMuted = !checked
            }

            ItemDelegate {
                objectName: "chatInfoNotifyMode"
                visible: page.isGroup
                Layout.fillWidth: true
                text: qsTr("Уведомления о сообщениях")
                Accessible.name: text
                Accessible.description: page.notifyStateText()
                onClicked: page.editNotifyMode = true

                contentItem: Column {
                    Label {
                        text: qsTr("Уведомления о сообщениях")
                        font: Theme.fonts.text
                        color: Theme.colors.text
                    }

                    Label {
                        text: page.notifyStateText()
                        font: Theme.fonts.smallText
                        color: Theme.colors.secondaryText
                    }
                }
            }

            ItemDelegate {
                objectName: "chatInfoInviteLink"
                visible: (page.isGroup || page.isChannel) && members.isAdmin
                Layout.fillWidth: true
                text: qsTr("Пригласить по ссылке")
                Accessible.name: text
                onClicked: {
                    page.joinLinkError = false
                    page.createChatJoinLink(false)
                    joinLinkDialog.open()
                }
            }

            ItemDelegate {
                objectName: "chatInfoMeetingLink"
                visible: page.isGroup
                Layout.fillWidth: true
                text: qsTr("Ссылка на видеовстречу")
                Accessible.name: text
                onClicked: page.meetingLinkRequested(page.vcsLink, members.isAdmin)
            }

            Label {
                objectName: "chatInfoCounts"
                Layout.leftMargin: Theme.largeSpacing
                Layout.topMargin: Theme.spacing
                text: page.countText()
                font: Theme.fonts.smallText
                color: Theme.colors.secondaryText
                Accessible.name: text
            }

            ItemDelegate {
                objectName: "chatInfoAddMembers"
                visible: page.canAddMembers
                Layout.fillWidth: true
                text: page.isChannel ? qsTr("Добавить подписчиков") : qsTr("Добавить участников")
                Accessible.name: text
                onClicked: page.showAddMembersDialog()
            }
        }

        delegate: ItemDelegate {
            id: member

            required property string identifier
            required property string name
            required property string role
            required property string account
            required property string avatarId
            required property string initials
            required property int status
            required property bool actionsAvailable
            required property bool isAdmin
            required property bool isOwner

            objectName: "chatInfoMember_" + account
            width: ListView.view ? ListView.view.width : 0
            height: Theme.implicitDelegateHeight
            text: name
            Accessible.name: name
            Accessible.description: role
            onClicked: if (actionsAvailable) page.showContact(identifier)

            // Created at once on purpose: the member menu opens at its "more" button.
            contentItem: RowLayout { // qmllint disable deferred-property-id
                spacing: Theme.spacing

                ChatAvatar {
                    contactId: member.identifier
                    avatarId: member.avatarId
                    initials: member.initials
                    status: member.status
                    showStatus: true
                }

                Column {
                    Layout.fillWidth: true

                    Label {
                        width: parent.width
                        text: member.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.fonts.text
                        color: Theme.colors.text
                    }

                    Label {
                        visible: member.role !== ""
                        text: member.role
                        font: Theme.fonts.smallText
                        color: Theme.colors.secondaryText
                    }
                }

                Row {
                    visible: member.actionsAvailable && member.hovered
                    spacing: Theme.smallSpacing

                    IconButton {
                        objectName: "chatInfoMemberCall_" + member.account
                        name: "icons/call"
                        Accessible.name: qsTr("Позвонить")
                        onClicked: members.makeCall(member.identifier)
                    }

                    IconButton {
                        objectName: "chatInfoMemberChat_" + member.account
                        name: "icons/chat"
                        Accessible.name: qsTr("Написать")
                        onClicked: page.showConversation(member.identifier)
                    }

                    IconButton {
                        id: moreButton

                        objectName: "chatInfoMemberMore_" + member.account
                        name: "icons/dropdown"
                        Accessible.name: qsTr("Ещё")
                        onClicked: memberMenu.popup(moreButton, 0, moreButton.height)
                    }
                }
            }

            Menu {
                id: memberMenu

                MenuItem {
                    objectName: "chatInfoMemberContact_" + member.account
                    text: qsTr("Информация о контакте")
                    Accessible.name: text
                    onTriggered: page.showContact(member.identifier)
                }

                MenuItem {
                    objectName: "chatInfoMemberAdmin_" + member.account
                    enabled: members.isAdmin && !member.isOwner
                    visible: enabled
                    height: visible ? implicitHeight : 0
                    text: member.isAdmin ? qsTr("Снять администратора")
                                         : qsTr("Назначить администратором")
                    Accessible.name: text
                    onTriggered: members.delegateAdmin(member.account, !member.isAdmin)
                }

                MenuItem {
                    objectName: "chatInfoMemberRemove_" + member.account
                    enabled: members.isAdmin && !member.isAdmin
                    visible: enabled
                    height: visible ? implicitHeight : 0
                    text: qsTr("Удалить")
                    Accessible.name: text
                    onTriggered: members.removeMember(member.account)
                }
            }
        }
        // qmllint enable unqualified
    }

    // The chat's own meeting link: the one the chat has, else a new one asked for.
    MeetingLinkDialog {
        id: meetingLinkDialog

        chatLink: true
        onLinkRequested: {
            if (page.vcsLink === "")
                members.createVcsLink()
            else
                showLinkLater.restart()
        }
        onCreateLink: members.createVcsLink()
    }

    // The dialog asked for the link while opening: it takes it once it is open.
    Timer {
        id: showLinkLater

        interval: 0
        onTriggered: meetingLinkDialog.showLink(page.vcsLink)
    }

    onVcsLinkChanged: {
        if (meetingLinkDialog.visible && page.vcsLink !== "")
            meetingLinkDialog.showLink(page.vcsLink)
    }

    AddEmployeesDialog {
        id: addMembersDialog

        isChannel: page.isChannel
        memberIds: members.contactIds
        onAddContacts: contactIds => members.addMembers(contactIds)
    }

    ChatJoinLinkDialog {
        id: joinLinkDialog

        link: page.chatJoinLink
        error: page.joinLinkError
        onCreateChatJoinLink: revokeOldLink => {
            page.joinLinkError = false
            page.createChatJoinLink(revokeOldLink)
        }
        onCopyChatJoinLinkToClipboard: page.copyChatJoinLinkToClipboard()
    }
}
