import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Conversations

// The message list keeps a row that scrolls out for the next message of its kind. A kept row
// tells the list its old message is gone and its new one seen, and what was open for the
// old message (the menu, the reaction picker, a selection) is closed before it shows the
// new one.
Item {
    id: root

    width: 600
    height: 300

    QtObject {
        id: fakeModel

        property var calls: []

        function updateMessageVisibility(id, row, visible) {
            calls.push((visible ? "seen " : "gone ") + id)
        }
        function canWrite() { return true }
        function pinningAllowed() { return true }
        function openLink(link) { return true }
        function sendReaction(id, row, emoji) { calls.push("react " + id + " " + emoji) }
        function clearSelection() {}
        function startReplyingMessage(id, row) {}
    }

    MessageRowHost {
        id: rowHost

        messages: fakeModel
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
                rows.append({ type: MessageKind.Text, identifier: "m" + i, text: text || "message " + i,
                              outgoing: false, allowReaction: true, menuReplyForward: true,
                              time: "12:00" })
            }
            list.positionViewAtBeginning()
            fakeModel.calls = []
        }

        function init() {
            fill()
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

        function test_keptRowReportsBothMessages() {
            const row = shownRow("m2")
            tryVerify(() => row.reportedIdentifier === "m2")
            scrollAway(row, "m2")
            verify(fakeModel.calls.indexOf("gone m2") >= 0, fakeModel.calls)
            tryVerify(() => fakeModel.calls.indexOf("seen " + row.identifier) >= 0)
            compare(row.reportedIdentifier, row.identifier)
        }

        function test_openPopupsCloseWhenTheRowIsKept_data() {
            return [
                { tag: "menu", open: row => row.openMenu(10, 10), opened: row => row.openedMenu },
                { tag: "reactions", open: row => row.openReactions(row.bubble),
                  opened: row => row.openedReactions },
            ]
        }

        function test_openPopupsCloseWhenTheRowIsKept(data) {
            const row = shownRow("m2")
            data.open(row)
            const popup = data.opened(row)
            verify(popup)
            tryVerify(() => popup.opened)
            scrollAway(row, "m2")
            tryVerify(() => data.opened(row) === null)
        }

        // A message whose kind changed goes and comes back as a row of its new kind; the row
        // of its old kind is no longer shown.
        function test_rowOfANewKindReplacesTheOldOne_data() {
            return [ { tag: "newest", row: 0 }, { tag: "older", row: 2 } ]
        }

        function test_rowOfANewKindReplacesTheOldOne(data) {
            const id = "m" + data.row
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
            const row = shownRow("m2")
            const message = findChild(row, "messageText_m2")
            verify(message)
            const edit = message.children[0] as TextEdit
            edit.selectAll()
            compare(edit.selectedText, "the same words")
            scrollAway(row, "m2")
            compare(edit.selectedText, "")
        }
    }
}
