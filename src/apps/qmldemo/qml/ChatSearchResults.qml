import QtQuick
import QtQuick.Window
import Kavro.Theme
import Kavro.Utils
import Solvek.Chat.Components

// The chat tab's search results in their four sections: a chat, the company's public
// channel, a colleague and a found message.
Window {
    width: 360
    height: 480
    color: Theme.colors.primarySurface

    ListModel {
        id: results

        ListElement {
            section: "Чаты"
            text: "Проект"
            account: "c-project"
            chatType: 1
            extendedText: "Созвон в пятницу"
            lastMessageFrom: "Боб:"
            date: "12:40"
            messageId: ""
            messageDate: -1
            isPublic: false
        }
        ListElement {
            section: "Поиск по компании"
            text: "Проектный офис"
            account: "c-office"
            chatType: 2
            extendedText: "Планы на квартал"
            lastMessageFrom: "Проектный офис:"
            date: "вт, 9 дек."
            messageId: ""
            messageDate: -1
            isPublic: true
        }
        ListElement {
            section: "Контакты"
            text: "Прохор Петров"
            account: "u-prokhor"
            contactId: "e-prokhor"
            initials: "ПП"
            chatType: 0
            status: 0
            extendedText: "Отдел продаж"
            extendedTextFilter: "про"
            lastMessageFrom: ""
            date: ""
            messageId: ""
            messageDate: -1
            isPublic: false
        }
        ListElement {
            section: "Сообщения"
            text: "Боб Бейкер"
            account: "c-direct"
            chatType: 0
            extendedText: "Проект согласован"
            extendedTextFilter: "проект"
            lastMessageFrom: "Боб:"
            date: "11:05"
            messageId: "42"
            messageDate: 1765790700000
            isPublic: false
        }
    }

    ChatSearchView {
        anchors.fill: parent
        model: results
    }
}
