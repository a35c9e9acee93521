import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.KCC.Pages

// The customer inquiries tab from fixed rows: "incoming" shows the incoming inquiries with
// the first one open and its take-over button, "inwork" the sub-list in work with the
// input, "search" the search's sections for "заказ".
Window {
    id: window

    property string scene: "incoming"

    width: 1000
    height: 620
    color: Theme.colors.background

    // What the page calls on its list: nothing happens in a picture.
    ListModel {
        id: rows

        property int unreadPending: 3
        property int unreadMy: 1
        // The sub-list the page shows; the scene's rows are those of its sub-list already.
        property bool showMyChats: false

        function getConversationIndex(account) {
            for (let i = 0; i < count; ++i) {
                if (get(i).identifier === account)
                    return i
            }
            return -1
        }
        function setCurrentConversation(account) {}
        function setScrollPosition(account, id, position) {}
        function takeover(account) {}
        function setMutedConversation(account, on) {}
    }

    ListModel {
        id: results

        function setFilter(text) {}

        ListElement {
            section: "Чаты"; text: "Заказчик Олег"; account: "t-2"; initials: "ЗО"
            extendedText: "Когда привезут?"; lastMessageFrom: ""; date: "10:12"
            messageId: ""; messageDate: -1; chatSource: "wa"; unreadCount: 0
        }
        ListElement {
            section: "Сообщения"; text: "Иван Петров"; account: "t-1"; initials: "ИП"
            extendedText: "Где мой заказ?"; extendedTextFilter: "заказ"; lastMessageFrom: ""
            date: "12:40"; messageId: "7"; messageDate: 1765790700000; chatSource: "tg"
            unreadCount: 0
        }
    }

    Component.onCompleted: {
        if (window.scene === "inwork") {
            rows.append({ identifier: "t-9", topic: "Мария Соколова",
                lastMessage: "Спасибо, жду звонка", date: "Вчера", section: 1,
                description: "Обращение через чат на сайте", initials: "МС", chatSource: "chat",
                unreadCount: 1, lastMessageStatus: 5 })
        } else {
            rows.append({ identifier: "t-1", topic: "Иван Петров",
                lastMessage: "Здравствуйте! Где мой заказ?", date: "12:40", section: 0,
                description: "Обращение через Telegram", initials: "ИП", chatSource: "tg",
                unreadCount: 2, lastMessageStatus: 5 })
            rows.append({ identifier: "t-2", topic: "Заказчик Олег",
                lastMessage: "Когда привезут?", date: "10:12", section: 0,
                description: "Обращение через WhatsApp", initials: "ЗО", chatSource: "wa",
                unreadCount: 1, lastMessageStatus: 5 })
        }
        tab.subListIndex = window.scene === "inwork" ? 1 : 0
        tab.setConversationByAccount(window.scene === "inwork" ? "t-9" : "t-1")
        if (window.scene === "search")
            tab.searchText = "заказ"
    }

    KCCTab {
        id: tab

        anchors.fill: parent
        conversationModel: rows
        searchModel: results
    }
}
