import QtQuick
import QtTest
import Solvek.Demo
import Solvek.Chat.Components
import Solvek.Conversations

// The message list keeps a row that scrolls out for the next message of its kind. A kept row
// tells the list its old message is gone and its new one seen, and what was open for the
// old message (the menu, the reaction picker, a selection) is closed before it shows the
// new one. The rows are bob's texts in alice's real list of a chat she has not read.
Item {
    id: root

    width: 600
    height: 300

    MessageListModel {
        id: manyList
    }

    // bob's forty texts, oldest first.
    property var many: []

    // The server id of the message on the row, newest first.
    function sid(row) {
        return root.many[root.many.length - 1 - row]
    }

    MessageRowHost {
        id: rowHost

        messages: manyList
    }

    ListModel {
        id: rows
    }

    ListView {
        id: list

        anchors.fill: parent
        model: rows
        reuseItems: true
        cacheBuffer: 0
        verticalLayoutDirection: ListView.BottomToTop
        delegate: MessageDelegateChooser {
            host: rowHost
        }
    }

    TestCase {
        name: "RowReuse"
        when: windowShown

        function fill(text) {
            rows.clear()
            for (let i = 0; i < 40; ++i) {
                rows.append({ type: MessageKind.Text, identifier: sid(i),
                              text: text || "message " + (39 - i), outgoing: false,
                              allowReaction: true, menuReplyForward: true, time: "12:00" })
            }
            list.positionViewAtBeginning()
        }

        function initTestCase() {
            verify(SignedInMessages.attach(manyList))
            root.many = SignedInMessages.seedRowChats().many
            verify(root.many && root.many.length === 40, "the row chats did not come")
            manyList.setConversation("c-rows-many")
            tryVerify(() => !manyList.busy && manyList.getIndexById(root.many[0]) >= 0, 10000)
            // Nothing is seen while the window is not active: the test says when it is.
            SignedInMessages.setWindowActive(manyList, false)
        }

        function cleanupTestCase() {
            SignedInMessages.setWindowActive(manyList, true)
            // The next files' pages find no chat signed in, as before this one.
            SignedInMessages.signOut()
        }

        function init() {
            fill()
        }

        function cleanup() {
            SignedInMessages.setWindowActive(manyList, false)
        }

        // The shown row of the message (a row put aside may still bear its name).
        function shownRow(identifier) {
            let row = null
            tryVerify(() => {
                list.forceLayout()
                const rowItems = list.contentItem.children
                for (let i = 0; i < rowItems.length; ++i) {
                    if (rowItems[i].objectName === "message_" + identifier && rowItems[i].visible)
                        row = rowItems[i]
                }
                return row !== null
            })
            return row
        }

        // Scrolls towards older messages until the row shows another one. (Not the newest
        // row: the list's current one stays.)
        function scrollAway(row, identifier) {
            for (let i = 0; i < 50 && row.identifier === identifier; ++i) {
                list.contentY -= 40
                list.forceLayout()
            }
            tryVerify(() => row.identifier !== identifier && row.visible, 5000,
                      "the row was not used for another message")
        }

        // Once the window is active the list has alice read what it was told is on screen: the
        // kept row's new message, not the one it showed before.
        function test_keptRowReportsBothMessages() {
            compare(SignedInMessages.readUntil("c-rows-many"), "0")
            const row = shownRow(sid(2))
            tryVerify(() => row.reportedIdentifier === sid(2))
            scrollAway(row, sid(2))
            tryCompare(row, "reportedIdentifier", row.identifier)
            const shown = row.identifier
            compare(SignedInMessages.readUntil("c-rows-many"), "0")
            SignedInMessages.setWindowActive(manyList, true)
            tryVerify(() => Number(SignedInMessages.readUntil("c-rows-many")) >= Number(shown),
                      5000, "read until " + SignedInMessages.readUntil("c-rows-many"))
            verify(Number(SignedInMessages.readUntil("c-rows-many")) < Number(sid(2)),
                   "the message gone was read: " + SignedInMessages.readUntil("c-rows-many"))
        }

        function test_openPopupsCloseWhenTheRowIsKept_data() {
            return [
                { tag: "menu", open: row => row.openMenu(10, 10), opened: row => row.openedMenu },
                { tag: "reactions", open: row => row.openReactions(row.bubble),
                  opened: row => row.openedReactions },
            ]
        }

        function test_openPopupsCloseWhenTheRowIsKept(data) {
            const row = shownRow(sid(2))
            data.open(row)
            const popup = data.opened(row)
            verify(popup)
            tryVerify(() => popup.opened)
            scrollAway(row, sid(2))
            tryVerify(() => data.opened(row) === null)
        }

        // A message whose kind changed goes and comes back as a row of its new kind; the row
        // of its old kind is no longer shown.
        function test_rowOfANewKindReplacesTheOldOne_data() {
            return [ { tag: "newest", row: 0 }, { tag: "older", row: 2 } ]
        }

        function test_rowOfANewKindReplacesTheOldOne(data) {
            const id = sid(data.row)
            const old = shownRow(id)
            compare(old.type, MessageKind.Text)
            rows.remove(data.row)
            rows.insert(data.row, { type: MessageKind.Deleted, identifier: id, text: "deleted",
                                    outgoing: false, allowReaction: false,
                                    menuReplyForward: false, time: "12:00" })
            tryCompare(shownRow(id), "type", MessageKind.Deleted)
            const rowItems = list.contentItem.children
            for (let i = 0; i < rowItems.length; ++i) {
                if (rowItems[i].objectName === "message_" + id && rowItems[i].visible)
                    compare(rowItems[i].type, MessageKind.Deleted)
            }
        }

        // Even over the same words, the selection made in one message is not shown in another.
        function test_selectedTextIsDroppedWhenTheRowIsKept() {
            fill("the same words")
            const row = shownRow(sid(2))
            const message = findChild(row, "messageText_" + sid(2))
            verify(message)
            const edit = message.children[0] as TextEdit
            edit.selectAll()
            compare(edit.selectedText, "the same words")
            scrollAway(row, sid(2))
            compare(edit.selectedText, "")
        }
    }
}
