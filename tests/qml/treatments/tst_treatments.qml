import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Demo
import Solvek.KCC.Pages

// The customer inquiries tab over bob's list of inquiries on the simulated chat service: the
// sub-list captions, the take-over button and the input never shown together, the selection
// kept across the sub-lists, the search replacing the list, and customers' names and
// messages shown as text.
TestCase {
    id: testCase

    name: "Treatments"
    when: windowShown
    width: 1000
    height: 640
    visible: true

    Component {
        id: tabComponent

        KCCTab {
            width: testCase.width
            height: testCase.height
        }
    }

    // A message list as the inquiries' view lays it out: the newest at the bottom, rows of
    // differing heights.
    Component {
        id: messagesComponent

        ListView {
            width: 400
            height: 300
            verticalLayoutDirection: ListView.BottomToTop
            model: 200
            delegate: Rectangle {
                required property int index

                width: 400
                height: 20 + (index % 4) * 15
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // Two incoming inquiries and bob's own one; by default the customers asked in both
    // incoming ones.
    function makeTab(messages) {
        TestInquiries.reset()
        TestInquiries.addInquiry("t-1", "<b>Иван</b> Петров", "tg", false)
        TestInquiries.addInquiry("t-2", "Олег", "tg", false)
        TestInquiries.addInquiry("t-3", "Мария", "wa", true)
        const written = messages !== undefined ? messages
                                               : [["t-1", "Где мой <i>заказ</i>?"],
                                                  ["t-2", "Когда привезут?"]]
        for (const message of written)
            TestInquiries.write(message[0], message[1])
        verify(TestInquiries.signIn(3))
        const tab = createTemporaryObject(tabComponent, testCase)
        const rows = tab.conversationModel
        verify(TestInquiries.bind(rows))
        tryCompare(rows, "count", 2)
        tryVerify(() => findChild(tab, "kccRow_t-1") !== null)
        return { tab: tab, rows: rows }
    }

    function rowValue(rows, account, role) {
        const row = rows.getConversationIndex(account)
        return row < 0 ? undefined : rows.data(rows.get(row), role)
    }

    // Every Text under item, depth first.
    function texts(item, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c instanceof Text)
                found.push(c)
            texts(c, found)
        }
        return found
    }

    function test_subListCaptionsCountUnread_data() {
        return [
            { tag: "none", messages: [], incoming: "Входящие", inWork: "В работе" },
            { tag: "both", messages: [["t-1", "Здравствуйте"], ["t-1", "Где мой заказ?"],
                                      ["t-2", "Когда привезут?"], ["t-3", "Спасибо"]],
              incoming: "Входящие (3)", inWork: "В работе (1)" },
        ]
    }

    function test_subListCaptionsCountUnread(data) {
        const made = makeTab(data.messages)
        tryCompare(child(made.tab, "kccIncomingTab"), "text", data.incoming)
        tryCompare(child(made.tab, "kccInWorkTab"), "text", data.inWork)
        compare(child(made.tab, "kccIncomingTab").Accessible.name, "Входящие")
        compare(child(made.tab, "kccInWorkTab").Accessible.name, "В работе")
    }

    function test_takeOverThenAnswerInWork() {
        const made = makeTab()
        const tab = made.tab
        const row = child(tab, "kccRow_t-1")
        waitForItemPolished(row)
        // The tab opens the first inquiry by itself: the other one first.
        tryVerify(() => tab.accountId !== "")
        mouseClick(child(tab, "kccRow_t-2"))
        compare(tab.accountId, "t-2")
        const selected = createTemporaryObject(spyComponent, testCase, {
            target: made.rows.sourceModel, signalName: "selectConversation" })
        mouseClick(row)
        compare(tab.accountId, "t-1")
        compare(selected.count, 1)
        const takeOver = child(tab, "kccTakeOverButton")
        tryVerify(() => takeOver.visible)
        compare(takeOver.Accessible.name, "Взять в работу")
        tryVerify(() => tab.openView !== null)
        // Incoming: no input beside the button.
        verify(!tab.openView.showsComposer)
        mouseClick(takeOver)
        // The service moves it to bob's inquiries.
        tryVerify(() => made.rows.getConversationIndex("t-1") < 0)

        // Taken over, it stays open on the sub-list in work, now with the input alone.
        tab.subListIndex = 1
        verify(made.rows.getConversationIndex("t-1") >= 0)
        compare(tab.accountId, "t-1")
        verify(!takeOver.visible)
        verify(tab.openView.showsComposer)
        verify(tab.openView.mccMode)
    }

    function test_anInquiryMissingFromTheOtherSubListIsClosed() {
        const made = makeTab()
        const tab = made.tab
        tab.setConversationByAccount("t-2")
        compare(tab.accountId, "t-2")
        // Bob's own inquiries hold no t-2.
        tab.subListIndex = 1
        compare(made.rows.getConversationIndex("t-2"), -1)
        compare(tab.accountId, "")
        verify(!child(tab, "kccTakeOverButton").visible)
        // Back on the incoming list the one open before comes back when it is still there.
        tab.subListIndex = 0
        compare(tab.accountId, "t-2")
    }

    function test_namesAndMessagesAreText() {
        const made = makeTab()
        const row = child(made.tab, "kccRow_t-1")
        waitForItemPolished(row)
        tryVerify(() => texts(row, []).some(t => t.text.indexOf("&lt;i&gt;") >= 0))
        for (const t of texts(row, [])) {
            // The name is plain text; the message is rich text with the customer's markup escaped.
            if (t.text === "<b>Иван</b> Петров")
                compare(t.textFormat, Text.PlainText)
            verify(t.textFormat === Text.PlainText || t.text.indexOf("<i>") < 0, t.text)
        }
        verify(row.Accessible.name.indexOf("<b>Иван</b> Петров, Обращение через Telegram") === 0)
    }

    function test_searchTextSwapsTheListForResults() {
        const made = makeTab()
        const tab = made.tab
        const results = child(tab, "kccSearchView")
        const list = child(tab, "kccList")
        verify(!results.visible)
        tab.searchText = "ива"
        tryVerify(() => results.visible)
        verify(!list.visible)
        tab.searchText = " "
        tryVerify(() => list.visible)
    }

    function makePositioning() {
        const made = makeTab()
        made.view = createTemporaryObject(messagesComponent, testCase)
        made.tab.messageList = made.view
        made.positioner = child(made.tab, "kccPositioner")
        return made
    }

    function test_positionerReachesTheMessage_data() {
        return [
            { tag: "near: at once", index: 25, center: false, ticks: false },
            { tag: "far: at the top", index: 150, center: false, ticks: true },
            { tag: "far, found: in the middle", index: 120, center: true, ticks: true },
        ]
    }

    function test_positionerReachesTheMessage(data) {
        const made = makePositioning()
        const view = made.view
        if (data.center)
            made.positioner.mode = ListView.Center
        made.tab.positionChatViewAtIndex(data.index)
        compare(made.positioner.running, data.ticks)
        if (data.ticks)
            compare(made.tab.highlightedIndex, -1)
        tryCompare(made.tab, "highlightedIndex", data.index, 3000)
        const mark = data.center ? view.contentY + view.height / 2 : view.contentY + 2
        compare(view.indexAt(view.width / 2, mark), data.index)
        compare(made.positioner.mode, ListView.End)
        verify(!made.positioner.running)
    }

    function test_positionerGivesUpAfterTenTries() {
        // A row the list cannot reach (not loaded): the positioner keeps trying, then marks it.
        const made = makePositioning()
        made.tab.positionChatViewAtIndex(500)
        tryVerify(() => made.positioner.retry < 10)
        compare(made.tab.highlightedIndex, -1)
        tryCompare(made.tab, "highlightedIndex", 500, 5000)
        compare(made.positioner.retry, -1)
        compare(made.positioner.mode, ListView.End)
    }

    // An inquiry's menu is the chat menu with what an inquiry allows: no calls, pins, leaving
    // or deleting; its notifications go to the list.
    function test_menuOffersWhatAnInquiryAllows() {
        const made = makeTab()
        const row = child(made.tab, "kccRow_t-1")
        row.rightClicked()
        const menu = child(made.tab, "kccContextMenu")
        tryVerify(() => menu.opened)
        for (const name of ["chatMenuCall", "chatMenuVideoCall", "chatMenuPin", "chatMenuShared",
                            "chatMenuLeave", "chatMenuDeleteHistory", "chatMenuDeleteAndLeave"])
            verify(!child(menu, name).visible, name)
        const mute = child(menu, "chatMenuMute")
        verify(mute.visible)
        compare(mute.text, "Отключить уведомления")
        compare(rowValue(made.rows, "t-1", "isMuted"), false)
        mute.triggered()
        tryVerify(() => rowValue(made.rows, "t-1", "isMuted") === true)
        menu.close()
        tryVerify(() => !menu.visible)
    }
}
