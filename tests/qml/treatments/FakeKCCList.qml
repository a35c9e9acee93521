import QtQuick

// The inquiries' list as the tab reads it: rows of fixed role values, the unread counts and
// the invokables, which only record what the tab asked.
ListModel {
    id: fake

    property int unreadPending: 0
    property int unreadMy: 0
    property var asked: []

    function getConversationIndex(account) {
        for (let i = 0; i < count; ++i) {
            if (get(i).identifier === account)
                return i
        }
        return -1
    }
    function setCurrentConversation(account) { fake.asked.push("current " + account) }
    function setScrollPosition(account, id, position) {}
    function takeover(account) { fake.asked.push("takeover " + account) }
    function setMutedConversation(account, on) { fake.asked.push("mute " + account + " " + on) }
    function showOldMessages(account, period) { fake.asked.push("old " + account + " " + period) }

    function addInquiry(account, name, message) {
        fake.append({ identifier: account, topic: name, lastMessage: message, date: "12:40",
            section: 0, description: "Обращение через Telegram", initials: "ИП",
            chatSource: "tg", unreadCount: 1, lastMessageStatus: 5 })
    }
}
