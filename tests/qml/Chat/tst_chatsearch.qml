import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components

// The search results ask the host to open what a row names: a group or channel by account,
// a person's one-to-one chat, a person without a chat, and a found message on top.
Item {
    id: root

    width: 400
    height: 400

    ListModel {
        id: rows
    }

    ChatSearchView {
        id: view

        anchors.fill: parent
        model: rows
    }

    SignalSpy {
        id: chosen
        target: view
        signalName: "conversationChosen"
    }
    SignalSpy {
        id: contactChat
        target: view
        signalName: "contactChatChosen"
    }
    SignalSpy {
        id: contact
        target: view
        signalName: "contactChosen"
    }
    SignalSpy {
        id: message
        target: view
        signalName: "messageChosen"
    }

    TestCase {
        name: "ChatSearchView"
        when: windowShown

        function init() {
            chosen.clear()
            contactChat.clear()
            contact.clear()
            message.clear()
        }

        function test_rowsOpenWhatTheyName_data() {
            return [
                { tag: "group", type: Utils.Group, account: "c-team", contactId: "", messageId: "", date: -1, spy: chosen, found: false },
                { tag: "channel", type: Utils.Channel, account: "c-news", contactId: "", messageId: "", date: -1, spy: chosen, found: false },
                { tag: "person", type: Utils.Private, account: "u-bob", contactId: "id-bob", messageId: "", date: -1, spy: contactChat, found: false },
                { tag: "personal contact", type: Utils.Private, account: "", contactId: "p-7", messageId: "", date: -1, spy: contact, found: false },
                { tag: "message", type: Utils.Group, account: "c-team", contactId: "", messageId: "42", date: 1700000000000, spy: chosen, found: true },
            ]
        }

        function test_rowsOpenWhatTheyName(data) {
            view.activate(0, data.account, data.contactId, data.type, false, data.messageId, data.date)
            compare(data.spy.count, 1)
            compare(chosen.count + contactChat.count + contact.count, 1)
            compare(message.count, data.found ? 1 : 0)
        }

        function shownSections() {
            const shown = []
            const items = view.view.contentItem.children
            for (let i = 0; i < items.length; ++i) {
                if (items[i].objectName === "chatSearchSection" && items[i].visible)
                    shown.push(items[i].section)
            }
            return shown.sort()
        }

        // Each section is captioned, also one whose rows come after the others (the company's
        // chats answer late, above the people).
        function test_sectionsAreCaptioned() {
            rows.clear()
            rows.append({ section: "Контакты", text: "Pete", account: "", chatType: Utils.Private,
                          contactId: "p-1", messageId: "", messageDate: -1, isPublic: false })
            tryVerify(() => JSON.stringify(shownSections()) === JSON.stringify(["Контакты"]), 2000,
                      "the people captioned: " + JSON.stringify(shownSections()))
            rows.insert(0, { section: "Поиск по компании", text: "News", account: "c-news",
                             chatType: Utils.Channel, contactId: "", messageId: "",
                             messageDate: -1, isPublic: true })
            tryVerify(() => JSON.stringify(shownSections())
                      === JSON.stringify(["Контакты", "Поиск по компании"]), 2000,
                      "both sections captioned: " + JSON.stringify(shownSections()))
        }

        function test_clickingARow() {
            rows.clear()
            rows.append({ section: "Чаты", text: "Team", account: "c-team", chatType: Utils.Group,
                          contactId: "", messageId: "", messageDate: -1, isPublic: false })
            tryVerify(() => findChild(view, "chatSearchRow_0") !== null)
            const row = findChild(view, "chatSearchRow_0")
            compare(row.Accessible.name, "Team")
            mouseClick(row)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "c-team")
            compare(view.currentIndex, 0)
        }
    }
}
