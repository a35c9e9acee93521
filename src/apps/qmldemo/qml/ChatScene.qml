import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components
import Solvek.Conversations

// The chat list with fixed rows: a pinned chat, a group with unread messages and a read
// chat; "menu" opens the context menu of the group.
Window {
    id: window

    property string scene: "list"

    width: 420
    height: 520
    color: Theme.colors.background

    ListModel {
        id: rows

        ListElement {
            identifier: "c-team"; topic: "Проект"; lastMessage: "Созвон в 15:00"
            from: "Боб:"; date: "12:40"; section: 8; isPinned: true; unreadCount: 0
            chatType: 1; initials: "П"
        }
        ListElement {
            identifier: "c-sales"; topic: "Отдел продаж"; lastMessage: "Отчёт готов"
            from: "Кэрол:"; date: "11:05"; section: 0; isPinned: false; unreadCount: 3
            chatType: 1; initials: "ОП"
        }
        ListElement {
            identifier: "p-alice~bob"; topic: "Алиса Арчер"; lastMessage: "Спасибо!"
            from: ""; date: "Вчера"; section: 1; isPinned: false; unreadCount: 0
            chatType: 0; initials: "АА"
        }
    }

    ChatList {
        id: list

        anchors.fill: parent
        model: ConversationListProxyModelBase {
            sourceModel: rows
        }
        currentIndex: 1
    }

    ConversationContextMenu {
        id: menu

        callAvailable: true
        videoCallAvailable: true
        pinAvailable: true
        leaveAvailable: true
        deleteAndLeaveAvailable: true
        callbackAvailable: false
        addContactAvailable: false
        showContactAvailable: false
        sharedFilesAndLinksAvailable: true
        returnAvailable: false
        deleteHistoryAvailable: false
        leaveChannelAvailable: false
        channelAddSubscribers: false
        oldMessagesRange: [{ text: "За неделю", period: 4 }]
    }

    Timer {
        interval: 100
        running: window.scene === "menu"
        onTriggered: menu.popup(list, 120, 140)
    }
}
