import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Conversations
import Solvek.Demo

// The chat list says it loads until its chats come, and only then offers to create one.
TestCase {
    id: testCase

    name: "ChatListLoading"
    when: windowShown
    width: 400
    height: 600
    visible: true

    Component {
        id: listComponent

        ChatList {
            width: testCase.width
            height: testCase.height
        }
    }

    // The main chat list, bound to alice's chat session once she signs in.
    Component {
        id: chatsComponent

        ConversationListProxyModel {}
    }

    function cleanupTestCase() {
        // The next files' pages find no chat signed in, as before this one.
        SignedInMessages.signOut()
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function test_loadingThenEmptyThenRows() {
        const chats = createTemporaryObject(chatsComponent, testCase)
        const list = createTemporaryObject(listComponent, testCase,
            { model: chats, loading: true })
        const loading = child(list, "chatListLoading")
        const empty = child(list, "chatListEmpty")
        verify(loading.visible)
        verify(!empty.visible)
        list.loading = false
        verify(!loading.visible)
        verify(empty.visible)
        // Rows that came while it still loads show as rows, not as the loading state.
        list.loading = true
        verify(DemoChatProfile.bindChats(chats))
        tryVerify(() => chats.rowCount() > 0, 10000, "chats: " + chats.rowCount())
        tryVerify(() => !loading.visible)
        verify(child(list, "chatList").count > 0)
        verify(!empty.visible)
    }
}
