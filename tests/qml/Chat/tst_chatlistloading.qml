import QtQuick
import QtTest
import Solvek.Chat.Components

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

    Component {
        id: rowsComponent

        ListModel {}
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function test_loadingThenEmptyThenRows() {
        const rows = createTemporaryObject(rowsComponent, testCase)
        const list = createTemporaryObject(listComponent, testCase,
            { model: rows, loading: true })
        const loading = child(list, "chatListLoading")
        const empty = child(list, "chatListEmpty")
        verify(loading.visible)
        verify(!empty.visible)
        list.loading = false
        verify(!loading.visible)
        verify(empty.visible)
        // Rows that came while it still loads show as rows, not as the loading state.
        list.loading = true
        rows.append({ identifier: "c-1", topic: "Команда" })
        tryVerify(() => !loading.visible)
        compare(child(list, "chatList").count, 1)
        verify(!empty.visible)
    }
}
