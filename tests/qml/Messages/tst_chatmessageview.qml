import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Demo
import Solvek.Chat.Components

// The message view as the chat page hosts it, over alice's signed-in group chat "Проект":
// what the user does to a message reaches the list model, through the page where the page
// asks first; the view's row lookups and positioning.
TestCase {
    id: testCase

    name: "ChatMessageView"
    when: windowShown
    width: 700
    height: 1300
    visible: true

    readonly property string chat: "c-project"
    // One of bob's text messages and one of alice's.
    readonly property string othersText: "1006"
    readonly property string ownText: "1003"

    Component {
        id: pageComponent

        ConversationView {
            width: testCase.width
            showsComposer: false
        }
    }

    Component {
        id: bareComponent

        ChatMessageView {
            width: 300
            height: 300
        }
    }

    SignalSpy {
        id: actionSpy
    }

    SignalSpy {
        id: forwardSpy

        signalName: "forwardRequested"
    }

    function cleanupTestCase() {
        // The next files' pages find no chat signed in, as before this one.
        SignedInMessages.signOut()
    }

    // The page with the chat open and its rows made; the newest messages in sight.
    function openChat(height) {
        const page = createTemporaryObject(pageComponent, testCase, { height: height })
        const model = findChild(page, "messageListModel")
        verify(SignedInMessages.attach(model))
        page.conversationId = testCase.chat
        const list = findChild(page, "messageList")
        tryVerify(() => !model.busy && list.count === model.count && list.count >= 16, 10000)
        compare(SignedInMessages.takeErrors(), [])
        list.positionViewAtBeginning()
        tryVerify(() => !list.moving)
        return page
    }

    function row(page, id) {
        const item = findChild(findChild(page, "messageList"), "message_" + id)
        verify(item, "no row of message " + id)
        return item
    }

    function openMenu(item, id) {
        mouseClick(item.bubble, item.bubble.width / 2, item.bubble.height / 2, Qt.RightButton)
        let menu = null
        tryVerify(() => (menu = findChild(item, "messageMenu_" + id)) && menu.opened)
        return menu
    }

    // Each act reaches the list model, from the row itself or, where the page asks first (the
    // forward's choice, the deletion's question), through the view's one signal and the page.
    function test_actionsReachTheList_data() {
        return [
            { tag: "double click answers", act: "doubleClick", effect: "reply" },
            { tag: "the menu's answer", act: "messageMenuReply", effect: "reply" },
            { tag: "the menu's selection", act: "messageMenuSelect", effect: "select" },
            { tag: "a click while selecting", act: "selectClick", effect: "store" },
            { tag: "the menu's forward", act: "messageMenuForward", effect: "forward",
              signal: "forwardMessage" },
            { tag: "the menu's deletion", act: "messageMenuDelete", effect: "delete",
              signal: "deleteMessage" },
        ]
    }

    function test_actionsReachTheList(data) {
        const page = openChat(testCase.height)
        const model = findChild(page, "messageListModel")
        const view = findChild(page, "chatMessageView")
        verify(view)
        const item = row(page, testCase.othersText)
        if (data.act === "selectClick") {
            const own = row(page, testCase.ownText)
            mouseClick(findChild(openMenu(own, testCase.ownText), "messageMenuSelect"))
            tryCompare(model, "selectionMode", Utils.Active)
            tryVerify(() => !findChild(own, "messageMenu_" + testCase.ownText))
        }
        if (data.signal) {
            actionSpy.target = view
            actionSpy.signalName = data.signal
            actionSpy.clear()
        }
        forwardSpy.target = page
        forwardSpy.clear()

        if (data.act === "doubleClick") {
            waitForRendering(item)
            mouseDoubleClickSequence(item.bubble, item.bubble.width / 2, item.bubble.height / 2)
        } else if (data.act === "selectClick") {
            mouseClick(item, item.width / 2, item.height / 2)
        } else {
            const menu = openMenu(item, testCase.othersText)
            mouseClick(findChild(menu, data.act))
            tryVerify(() => !menu.visible)
        }

        if (data.signal) {
            tryCompare(actionSpy, "count", 1)
            compare(actionSpy.signalArguments[0][0], testCase.othersText)
            compare(actionSpy.signalArguments[0][1], item.index)
        }
        switch (data.effect) {
        case "reply":
            tryCompare(model, "sendMode", Utils.Reply)
            compare(model.displayingText, item.text)
            break
        case "select":
            tryCompare(model, "selectionMode", Utils.Active)
            verify(model.isSelected(testCase.othersText, -1))
            break
        case "store":
            tryCompare(model, "countOfSelectedMessages", 2)
            verify(model.isSelected(testCase.othersText, -1))
            break
        case "forward":
            compare(forwardSpy.count, 1)
            compare(SignedInMessages.forwardList(model), [testCase.othersText])
            break
        case "delete": {
            const dialog = findChild(page, "deleteMessageDialog")
            tryVerify(() => dialog.opened)
            compare(dialog.messageId, testCase.othersText)
            dialog.close()
            tryVerify(() => !dialog.visible)
            break
        }
        }
    }

    // Without a model nothing is in sight and no row has a message.
    function test_emptyViewHasNoRows() {
        const view = createTemporaryObject(bareComponent, testCase)
        compare(view.getFirstVisibleMessageIndexAndShift(), [-1, -1])
        compare(view.messageIdAt(0), "")
        compare(view.messageIdAt(-1), "")
    }

    // The first message seen from the top and where its row's top is in the view; the day
    // separators are no messages.
    function test_firstVisibleMessage() {
        const page = openChat(400)
        const view = findChild(page, "chatMessageView")
        verify(view.list.contentHeight > view.list.height + 400, "the chat needs room to move")
        const list = view.list
        const first = view.getFirstVisibleMessageIndexAndShift()
        verify(first[0] >= 0, "no message in sight")
        const item = list.itemAtIndex(first[0])
        verify(String(item.objectName).startsWith("message_"), item.objectName)
        compare(view.messageIdAt(first[0]), item.identifier)
        compare(view.messageIdAt(list.count), "")
        fuzzyCompare(first[1], item.y - list.contentY, 0.5)
        verify(first[1] + item.height > 0 && first[1] < list.height)
        // No message row is in sight above it.
        for (let r = 0; r < list.count; ++r) {
            const other = list.itemAtIndex(r)
            if (!other || other === item || !String(other.objectName).startsWith("message_"))
                continue
            const top = other.y - list.contentY
            verify(!(top < first[1] && top + other.height > 0), "row " + r + " is higher")
        }
    }

    // Positioning brings the row into sight; from the middle a flick up goes to older
    // messages, one down back to newer ones.
    function test_positioning_data() {
        return [
            { tag: "oldest", row: "oldest" },
            { tag: "middle", row: "middle" },
            { tag: "newest", row: "newest" },
        ]
    }

    function test_positioning(data) {
        const page = openChat(400)
        const view = findChild(page, "chatMessageView")
        verify(view.list.contentHeight > view.list.height + 400, "the chat needs room to move")
        const list = view.list
        const index = data.row === "oldest" ? list.count - 1
            : data.row === "middle" ? Math.floor(list.count / 2) : 0
        view.posViewAtIndex(index, ListView.Contain)
        let item = null
        tryVerify(() => (item = list.itemAtIndex(index)) !== null
            && item.y >= list.contentY - 0.5
            && item.y + item.height <= list.contentY + list.height + 0.5,
            5000, "row " + index + " not in sight")
        if (data.row !== "middle")
            return
        // The button back to the newest messages has taken its room below the list.
        tryVerify(() => findChild(view, "scrollToNewest").visible)
        waitForRendering(list)
        tryVerify(() => !list.moving)
        const middle = list.contentY
        view.moveUp(1)
        tryVerify(() => list.contentY < middle - 1, 5000, "no flick to older messages")
        tryVerify(() => !list.moving, 10000)
        const older = list.contentY
        view.moveDown(1)
        tryVerify(() => list.contentY > older + 1, 5000, "no flick back to newer ones")
        view.cancelFlick()
    }

    // The author's picture beside another member's message opens their card through the
    // list; the user's own messages have none.
    function test_avatarOpensSendersCard() {
        const page = openChat(testCase.height)
        const model = findChild(page, "messageListModel")
        const item = row(page, testCase.othersText)
        tryVerify(() => findChild(item, "avatar_" + testCase.othersText) !== null)
        const avatar = findChild(item, "avatar_" + testCase.othersText)
        verify(avatar.visible)
        compare(avatar.Accessible.name, "Карточка контакта")
        // Not made at all for the user's own messages.
        verify(!findChild(row(page, testCase.ownText), "avatar_" + testCase.ownText))
        SignedInMessages.takeShownCards()

        mouseClick(avatar)
        let shown = []
        tryVerify(() => (shown = shown.concat(SignedInMessages.takeShownCards())).length > 0)
        compare(shown, [String(model.data(model.get(item.index), "account"))])
    }

    // A point of the row beside its bubble, in the row's coordinates.
    function besideBubble(item) {
        return Qt.point(item.outgoing ? 2 : item.width - 2, item.height / 2)
    }

    // While selecting, a press beside the bubbles drags a selection over the rows (the day
    // separators between them are no messages); coming
    // back gives the rows left behind their state from before; a click without a drag turns
    // the row over; the release gives the list back its own moves.
    function test_dragSelectsRows() {
        const page = openChat(testCase.height)
        const model = findChild(page, "messageListModel")
        const view = findChild(page, "chatMessageView")
        const list = view.list
        const selectable = r => r < list.count && list.itemAtIndex(r) !== null
            && String(list.itemAtIndex(r).objectName).startsWith("message_")
            && model.data(model.get(r), "menuSelect") === true
        // Three message rows upwards (day separators between them) and one more apart.
        const messageRows = []
        for (let r = 0; r < list.count; ++r) {
            if (selectable(r))
                messageRows.push(r)
        }
        verify(messageRows.length >= 4, "too few message rows: " + messageRows.length)
        const other = messageRows[0]
        const rows = messageRows.slice(1, 4).map(r => list.itemAtIndex(r))
        const ids = rows.map(item => item.identifier)
        const selected = () => rows.map((item, i) => model.isSelected(ids[i], item.index))
        model.activateSelection(view.messageIdAt(other), other)
        tryCompare(model, "selectionMode", Utils.Active)
        compare(selected(), [false, false, false])
        waitForRendering(list)

        const start = besideBubble(rows[0])
        mousePress(rows[0], start.x, start.y)
        verify(!list.interactive, "the list moves while dragging")
        // Within the first row a small move leaves it as it was.
        mouseMove(rows[0], start.x, start.y - 2, -1, Qt.LeftButton)
        compare(selected(), [false, false, false])
        const c = besideBubble(rows[2])
        mouseMove(rows[2], c.x, c.y, -1, Qt.LeftButton)
        compare(selected(), [true, true, true])
        verify(model.isSelected(view.messageIdAt(other), other))
        const b = besideBubble(rows[1])
        mouseMove(rows[1], b.x, b.y, -1, Qt.LeftButton)
        compare(selected(), [true, true, false])
        mouseRelease(rows[1], b.x, b.y)
        verify(list.interactive)
        compare(selected(), [true, true, false])
        verify(model.isSelected(view.messageIdAt(other), other))

        // A click beside a bubble turns its row over.
        mouseClick(rows[1], b.x, b.y)
        compare(selected(), [true, false, false])
        mouseClick(rows[2], c.x, c.y)
        compare(selected(), [true, false, true])
    }

    // Messages arrive in front of the current row and push it up: nothing glides after it,
    // so a busy chat draws the window only when its rows change.
    function test_arrivalsMoveNothingAfterTheCurrentRow() {
        const page = openChat(testCase.height)
        const model = findChild(page, "messageListModel")
        const list = findChild(page, "messageList")
        const count = list.count
        const highlightY = list.highlightItem ? list.highlightItem.y : 0
        for (let i = 0; i < 3; ++i)
            verify(model.sendMessage("arrival " + i, []))
        tryVerify(() => list.count >= count + 3)
        waitForRendering(list)
        waitForRendering(list)
        compare(list.highlightItem ? list.highlightItem.y : 0, highlightY)
    }
}
