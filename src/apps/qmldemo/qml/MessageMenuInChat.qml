import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components
import Solvek.Composer
import Solvek.Conversations

// The chat page as a person sees it: the chat list with the group chosen, the group's title,
// its messages and the composer, and the menu of the user's own message open over the chat.
Window {
    id: window

    width: 1060
    height: 620
    color: Theme.colors.background

    // The rows' list, bound to no chat: nothing they ask of it happens in a picture.
    MessageListModel {
        id: sink
    }

    ListModel {
        id: rows

        ListElement {
            identifier: "c-team"; topic: "Проект"; lastMessage: "Кто забронирует переговорную?"
            from: "Кэрол:"; date: "09:51"; section: 8; isPinned: true; unreadCount: 0
            chatType: 1; initials: "П"
        }
        ListElement {
            identifier: "c-sales"; topic: "Отдел продаж"; lastMessage: "Отчёт готов"
            from: "Кэрол:"; date: "08:05"; section: 0; isPinned: false; unreadCount: 3
            chatType: 1; initials: "ОП"
        }
        ListElement {
            identifier: "p-alice~bob"; topic: "Боб Бейкер"; lastMessage: "Спасибо!"
            from: ""; date: "Вчера"; section: 1; isPinned: false; unreadCount: 0
            chatType: 0; initials: "ББ"
        }
    }

    ChatList {
        id: chats

        width: 320
        height: parent.height
        model: ConversationListProxyModelBase {
            sourceModel: rows
        }
        currentIndex: 0
    }

    Rectangle {
        x: chats.width
        width: 1
        height: parent.height
        color: Theme.colors.border
    }

    Item {
        id: chat

        x: chats.width + 1
        width: parent.width - x
        height: parent.height

        Label {
            id: title

            x: Theme.largeSpacing
            y: Theme.largeSpacing
            text: "Проект"
            font: Theme.fonts.title
            color: Theme.colors.text
        }
        Label {
            anchors.left: title.right
            anchors.leftMargin: Theme.spacing
            anchors.baseline: title.baseline
            text: "3 участника"
            font: Theme.fonts.smallText
            color: Theme.colors.icons
        }

        Column {
            x: 10
            y: 60
            width: parent.width - 20
            spacing: Theme.smallSpacing

            ChatEventDelegate {
                width: parent.width
                index: 3
                identifier: "date"
                type: MessageKind.Section
                text: "Сегодня"
                model: ({})
                messages: sink
            }
            ChatMessageDelegate {
                width: parent.width
                index: 2
                identifier: "201"
                type: MessageKind.Text
                text: "Итоги встречи разошлю к вечеру"
                multiUser: true
                messages: sink
                model: ({ outgoing: false, first: true, sender: "Боб Бейкер", time: "09:40",
                        reactions: [] })
            }
            ChatMessageDelegate {
                width: parent.width
                index: 1
                identifier: "202"
                type: MessageKind.Text
                text: "Спасибо! Закреплю, чтобы не потерять"
                multiUser: true
                messages: sink
                model: ({ outgoing: true, status: 3, time: "09:42", reactions: [],
                        replyName: "Боб Бейкер", replyText: "Итоги встречи разошлю к вечеру" })
            }
            ChatMessageDelegate {
                width: parent.width
                index: 0
                identifier: "203"
                type: MessageKind.Text
                text: "Кто забронирует переговорную?"
                multiUser: true
                messages: sink
                model: ({ outgoing: false, first: true, sender: "Кэрол Карпентер", time: "09:51",
                        reactions: [] })
            }
        }

        ChatInput {
            x: 10
            y: parent.height - height - 10
            width: parent.width - 20
        }
    }

    MessageContextMenu {
        id: menu

        messageId: "202"
        allowCopy: true
        allowReply: true
        allowSelect: true
        allowPin: true
        allowForward: true
        allowEdit: true
        allowDelete: true
    }

    Timer {
        interval: 100
        running: true
        onTriggered: menu.popup(chat, 420, 250)
    }
}
