import QtQuick
import QtTest
import Solvek.Chat.Pages

// The chats tab hosts the message view of the open chat, which brings its own composer in
// place of the tab's plain input.
TestCase {
    id: testCase

    name: "ConversationView"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: tabComponent

        ChatTab {
            width: testCase.width
            height: testCase.height
        }
    }

    function test_openChatShowsItsMessages() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(!findChild(tab, "conversationView"))
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        verify(view)
        compare(view.conversationId, "c-alice-bob")
        verify(findChild(view, "messageList"))
        verify(!findChild(tab, "chatInput").visible)
        verify(!findChild(tab, "chatOpenTitle").visible)
        tab.accountId = "c-team"
        compare(findChild(tab, "conversationView"), view)
        compare(view.conversationId, "c-team")
        tab.accountId = ""
        verify(!findChild(tab, "conversationView"))
    }
}
