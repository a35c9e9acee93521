pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Conversations

// The chat list of the sidebar: the rows grouped by date section (pinned chats under
// "Закреплённые"), or, without rows, the invitation to create a chat. Each row shows the
// chat's avatar, title, last message, time, marks and unread count.
Item {
    id: root

    // The main list or a folder of it.
    required property ConversationListProxyModelBase model
    // The chats have not come yet: the list says so instead of offering to create one.
    property bool loading: false
    property alias currentIndex: view.currentIndex
    readonly property alias count: view.count
    readonly property alias view: view

    signal rowClicked(int row, string identifier)
    signal rowRightClicked(int row, string identifier, Item item)
    signal createRequested(Item button)

    ConversationView {
        id: view

        objectName: "chatList"
        anchors.fill: parent
        visible: view.count > 0
        model: root.model
        currentIndex: -1
        // Chats that arrive sort in ahead of the rows on screen and push them out: the rows
        // pushed out are kept for the arriving ones rather than made anew (each is many
        // objects, and the stored chats arrive in batches at every start).
        view.reuseItems: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Чаты")

        delegate: ConversationDelegate {
            id: row

            required property int index
            required property var model

            objectName: "chatRow_" + row.accountId
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: ListView.isCurrentItem
            Accessible.role: Accessible.ListItem
            Accessible.name: row.text + (row.unreadCount > 0 ? ", " + row.unreadCount : "")
                + (row.lastMessage !== "" ? ", " + row.lastMessage : "")
            // The partner's presence of a one-to-one chat, the kind of a group or channel.
            Accessible.description: model.statusDescription ?? ""

            accountId: model.identifier ?? ""
            text: model.topic ?? ""
            time: model.date ?? ""
            lastMessage: model.lastMessage ?? ""
            lastMessageStatus: model.lastMessageStatus ?? Utils.Unknown
            lastMessageIsDraft: model.lastMessageIsDraft ?? false
            lastMessageIconType: model.lastMessageIconType ?? Utils.NoIcon
            isPinned: model.isPinned ?? false
            isMuted: model.isMuted ?? false
            isMentioned: model.isMentioned ?? false
            isMentionMuted: model.isMentionMuted ?? false
            isOpenChannel: model.isOpenChannel ?? false
            available: model.available ?? false
            unreadCount: model.unreadCount ?? 0
            from: model.from ?? ""
            avatarId: model.avatarId ?? ""
            description: model.description ?? ""
            chatDescription: model.conversationDescription ?? ""
            initials: model.initials ?? ""
            contactId: (model.contactId ?? "") !== "" ? model.contactId : (model.identifier ?? "")
            status: model.status ?? Utils.Undefined
            chatType: model.chatType ?? Utils.Private
            typing: model.typing ?? false
            talking: model.talking ?? false
            isFavorite: model.isFavorite ?? false
            vcsActive: model.vcsActive ?? false
            isPublic: model.isPublic ?? false
            joinAvailable: model.isJoinAvailable ?? false

            onClicked: root.rowClicked(row.index, row.accountId)
            onRightClicked: root.rowRightClicked(row.index, row.accountId, row)
        }
    }

    ColumnLayout {
        id: loadingState

        objectName: "chatListLoading"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.largeSpacing
        visible: view.count === 0 && root.loading
        spacing: Theme.spacing

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: loadingState.visible
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Загрузка…")
            color: Theme.colors.secondaryText
        }
    }

    ColumnLayout {
        objectName: "chatListEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.largeSpacing
        visible: view.count === 0 && !root.loading
        spacing: Theme.spacing

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Нет сообщений")
            font.bold: true
            color: Theme.colors.text
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Создайте новый чат,\nгруппу или канал")
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }

        Button {
            id: createButton

            objectName: "chatListCreateButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Создать")
            Accessible.name: text
            onClicked: root.createRequested(createButton)
        }
    }
}
