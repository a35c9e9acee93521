import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Demo
import Solvek.Chat.Components
import Solvek.Conversations

// The message view over alice's signed-in group chat "Проект" (at first eight messages, each
// on a day of its own, two of them hers): the day caption while the list moves, and the menu
// of the selected messages.
TestCase {
    id: testCase

    name: "MessageView"
    when: windowShown
    width: 700
    height: 1300
    visible: true

    readonly property string chat: "c-project"
    // alice's text message and one of bob's.
    readonly property string ownText: "1003"
    readonly property string othersText: "1006"

    Component {
        id: viewComponent

        ConversationView {
            width: testCase.width
            showsComposer: false
        }
    }

    SignalSpy {
        id: forwardSpy

        signalName: "forwardRequested"
    }

    function cleanupTestCase() {
        // The next files' pages find no chat signed in, as before this one.
        SignedInMessages.signOut()
    }

    // The view with the chat open and its rows made.
    function openChat(height) {
        const view = createTemporaryObject(viewComponent, testCase, { height: height })
        const model = findChild(view, "messageListModel")
        verify(SignedInMessages.attach(model))
        view.conversationId = testCase.chat
        const list = findChild(view, "messageList")
        tryVerify(() => !model.busy && list.count === model.count && list.count >= 16, 10000)
        compare(SignedInMessages.takeErrors(), [])
        return view
    }

    // The day of the message shown highest in the list (by its rows, not by the view's own
    // lookup); empty with none in sight.
    function topmostMessageDay(list) {
        let top = null
        const rows = list.contentItem.children
        for (let i = 0; i < rows.length; ++i) {
            const item = rows[i]
            if (!item.visible || !String(item.objectName).startsWith("message_"))
                continue
            if (item.y + item.height <= list.contentY || item.y >= list.contentY + list.height)
                continue
            if (!top || item.y < top.y)
                top = item
        }
        return top ? String(list.model.data(list.model.get(top.index), "dateText")) : ""
    }

    // The days of the chat's messages, oldest first.
    function messageDays(model) {
        const days = []
        for (let row = model.count - 1; row >= 0; --row) {
            if (model.data(model.get(row), "type") !== MessageKind.Section)
                days.push(String(model.data(model.get(row), "dateText")))
        }
        return days
    }

    Component {
        id: moveLog

        // When the list moved and when the caption began to go (ms since the epoch), and the
        // caption's day at each move where it was not the topmost message's.
        QtObject {
            property var list
            property var caption
            property var moves: []
            property var days: []
            property var wrongDays: []
            property var fadings: []
            property real lastOpacity: 0
            // The caption was seen part way in before it was first fully shown.
            property bool fadedIn: false
            property bool shownOnce: false

            property Connections listMoves: Connections {
                target: list

                // After the view's own handler, made first.
                function onContentYChanged() {
                    moves.push(Date.now())
                    const day = testCase.topmostMessageDay(list)
                    if (caption.text !== day)
                        wrongDays.push(caption.text + " over " + day)
                    if (days.indexOf(day) < 0)
                        days.push(day)
                }
            }

            property Connections captionChanges: Connections {
                target: caption

                function onOpacityChanged() {
                    const opacity = caption.opacity
                    if (opacity < lastOpacity)
                        fadings.push(Date.now())
                    else if (opacity === 1)
                        shownOnce = true
                    else if (!shownOnce && opacity > 0)
                        fadedIn = true
                    lastOpacity = opacity
                }
            }

            // How long before t the list moved last.
            function sinceMove(t) {
                let last = 0
                for (const m of moves) {
                    if (m <= t)
                        last = m
                }
                return t - last
            }
        }
    }

    function wheel(list, steps) {
        mouseWheel(list, list.width / 2, list.height / 2, 0, steps)
    }

    // While the list moves the caption fades in with the day of the topmost message; it
    // begins to go only when the list has stood still for 800 ms.
    function test_dayCaptionWhileTheListMoves() {
        const view = openChat(360)
        const list = findChild(view, "messageList")
        const caption = findChild(view, "dayCaption")
        verify(caption)
        verify(list.contentHeight > list.height + 600, "the chat needs room to move")
        // The opening moves the list too: from the newest messages, once that caption went.
        list.positionViewAtBeginning()
        tryVerify(() => !caption.visible, 5000)
        const oldestDay = messageDays(list.model)[0]
        verify(topmostMessageDay(list) !== oldestDay)

        const log = createTemporaryObject(moveLog, testCase, { list: list, caption: caption })
        // A notch towards older messages.
        wheel(list, 120)
        tryCompare(caption, "opacity", 1)
        verify(log.fadedIn, "shown at once instead of fading in")
        tryVerify(() => !list.moving)
        verify(!list.atYBeginning)
        verify(caption.text !== "" && caption.text !== oldestDay, caption.text)
        compare(caption.Accessible.name, caption.text)

        // Notch after notch for more than a second, each after the list stopped and a
        // moment's pause (the pace of the moves, nothing waited for): the caption stays all
        // along.
        const started = Date.now()
        while (!list.atYBeginning && Date.now() - started < 1500) {
            wheel(list, 120)
            tryVerify(() => !list.moving)
            wait(200)
        }
        // Then up to the oldest message.
        while (!list.atYBeginning) {
            wheel(list, 120)
            wait(50)
        }
        tryVerify(() => !list.moving)
        // At every move the caption named the day of the message at the top, which changed
        // as the list went by the days.
        compare(log.wrongDays.slice(0, 3), [])
        verify(log.days.length >= 3, log.days)
        verify(log.days.indexOf(oldestDay) >= 0, log.days)

        tryVerify(() => !caption.visible, 5000)
        verify(log.fadings.length > 0)
        // A timer may fire a little early: 750 ms for its 800.
        for (const fading of log.fadings)
            verify(log.sinceMove(fading) >= 750,
                   "began to go " + log.sinceMove(fading) + " ms after a move")
    }

    // A message alice sends now, which she may still edit; its identifier once the service
    // has it.
    function sendOwnMessage(model, text) {
        verify(model.sendMessage(text, []))
        let id = ""
        tryVerify(() => {
            for (let row = 0; row < model.count; ++row) {
                const index = model.get(row)
                const status = model.data(index, "status")
                // Sent, delivered or read: the service has it.
                if (model.data(index, "text") === text && status >= 1 && status <= 3) {
                    id = String(model.data(index, "identifier"))
                    return true
                }
            }
            return false
        }, 10000)
        return id
    }

    function row(view, id) {
        const item = findChild(findChild(view, "messageList"), "message_" + id)
        verify(item, "no row of message " + id)
        return item
    }

    // Selecting as a person does: "Выбрать сообщения" in the first message's menu, then a
    // click on each other one.
    function selectMessages(view, ids) {
        const model = findChild(view, "messageListModel")
        const first = row(view, ids[0])
        mouseClick(first.bubble, first.bubble.width / 2, first.bubble.height / 2, Qt.RightButton)
        let menu = null
        tryVerify(() => (menu = findChild(first, "messageMenu_" + ids[0])) && menu.opened)
        mouseClick(findChild(menu, "messageMenuSelect"))
        tryCompare(model, "selectionMode", Utils.Active)
        tryVerify(() => !findChild(first, "messageMenu_" + ids[0]))
        for (const id of ids.slice(1)) {
            const item = row(view, id)
            mouseClick(item, item.width / 2, item.height / 2)
        }
        tryCompare(model, "countOfSelectedMessages", ids.length)
        for (const id of ids)
            verify(model.isSelected(id, -1), id + " not selected")
    }

    // The newest row is wholly in sight at the bottom of the list.
    function newestInSight(list) {
        const newest = list.itemAtIndex(0)
        return newest !== null && list.atYEnd
            && newest.y + newest.height <= list.contentY + list.height + 0.5
    }

    // A message wholly in sight, the newest such.
    function messageInSight(list) {
        for (let row = 0; row < list.count; ++row) {
            const item = list.itemAtIndex(row)
            if (item && String(item.objectName).startsWith("message_") && item.y >= list.contentY
                    && item.y + item.height <= list.contentY + list.height)
                return String(item.objectName).substring("message_".length)
        }
        return ""
    }

    // The selection's bar takes room from the list: the newest message, in sight before, stays
    // in sight; a list scrolled back to older ones is not taken to the newest.
    function test_selectionBarKeepsTheNewestInSight_data() {
        return [
            { tag: "at the newest", older: false },
            { tag: "among older ones", older: true },
        ]
    }

    function test_selectionBarKeepsTheNewestInSight(data) {
        const view = openChat(600)
        const list = findChild(view, "messageList")
        list.positionViewAtBeginning()
        if (data.older)
            list.contentY -= 300
        tryVerify(() => !list.moving)
        compare(newestInSight(list), !data.older)
        const listHeight = list.height
        const id = messageInSight(list)
        verify(id !== "", "no message in sight")
        selectMessages(view, [id])
        tryVerify(() => list.height < listHeight, 5000, "the bar took no room")
        if (data.older)
            verify(!list.atYEnd)
        else
            tryVerify(() => newestInSight(list), 5000, "the newest row covered")
    }

    // The selection's menu offers what the selected messages allow: answering and editing
    // one message only, editing only one's own message while it is new; the choice reaches
    // the list or the page.
    function test_selectionMenu_data() {
        return [
            { tag: "another's message, answered", select: ["others"], reply: true,
              forward: true, edit: false, del: true, choose: "selectionMenuReply" },
            { tag: "an old own message, deletion asked", select: ["own"], reply: true, forward: true,
              edit: false, del: true, choose: "selectionMenuDelete" },
            { tag: "a new own message, edited", select: ["new"], reply: true, forward: true,
              edit: true, del: true, choose: "selectionMenuEdit" },
            { tag: "several messages, forwarded", select: ["own", "others"], reply: false,
              forward: true, edit: false, del: true, choose: "selectionMenuForward" },
        ]
    }

    function test_selectionMenu(data) {
        const view = openChat(testCase.height)
        const model = findChild(view, "messageListModel")
        const ids = data.select.map(which => which === "own" ? testCase.ownText
            : which === "others" ? testCase.othersText
            : sendOwnMessage(model, "Созвон переносится на среду"))
        // The newest messages in sight, the new one too.
        findChild(view, "messageList").positionViewAtBeginning()
        selectMessages(view, ids)

        // A right click among the selected messages.
        const last = row(view, ids[ids.length - 1])
        const menu = findChild(view, "selectionMenu")
        mouseClick(last, last.width / 2, last.height / 2, Qt.RightButton)
        tryVerify(() => menu.opened)
        verify(!findChild(last, "messageMenu_" + ids[ids.length - 1]))
        const entries = { reply: "selectionMenuReply", forward: "selectionMenuForward",
                          edit: "selectionMenuEdit", del: "selectionMenuDelete" }
        for (const key in entries)
            compare(findChild(menu, entries[key]).visible, data[key], entries[key])

        forwardSpy.target = view
        forwardSpy.clear()
        const dialog = findChild(view, "deleteMessageDialog")
        mouseClick(findChild(menu, data.choose))
        tryVerify(() => !menu.visible)
        compare(forwardSpy.count, data.choose === "selectionMenuForward" ? 1 : 0)
        compare(dialog.visible, data.choose === "selectionMenuDelete")
        switch (data.choose) {
        case "selectionMenuReply":
            compare(model.sendMode, Utils.Reply)
            verify(model.displayingText.indexOf("Созвон по проекту") >= 0, model.displayingText)
            compare(model.selectionMode, Utils.Inactive)
            break
        case "selectionMenuEdit":
            compare(model.sendMode, Utils.Edit)
            verify(model.displayingInputText.indexOf("Созвон переносится") >= 0,
                   model.displayingInputText)
            compare(model.selectionMode, Utils.Inactive)
            break
        case "selectionMenuForward":
            compare(SignedInMessages.forwardList(model).sort(), ids.slice().sort())
            break
        case "selectionMenuDelete":
            // Asked first, for the whole selection, which stays until answered.
            tryVerify(() => dialog.opened)
            compare(dialog.messageId, "")
            compare(model.countOfSelectedMessages, ids.length)
            dialog.close()
            tryVerify(() => !dialog.visible)
            break
        }
    }
}
