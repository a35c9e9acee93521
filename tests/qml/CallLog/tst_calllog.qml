import QtQuick
import QtTest
import Solvek.CallLog

// The call-history tab over models with no history behind them: the empty state, the
// filters and the period dialog.
TestCase {
    id: testCase

    name: "CallLog"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: tabComponent

        CallLogTab {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: rowComponent

        CallLogDelegate {
            width: 400
            index: 0
            identifier: "c1"
            displayData: "Bob Baker"
            extendedDisplay: "74950000002"
            displayDataFilter: ""
            extendedDisplayFilter: ""
            avatarId: ""
            contactId: "bob"
            status: 0
            callDateTimeStr: "12:00"
            initials: "BB"
            iconPath: "icons/incoming-finished"
            extraInfo: ""
            isMissedCall: false
            isOutboundCall: false
            wasMissedAndRecalled: false
            isVideoConference: false
            isVcsCall: false
            isCLIR: false
            isOnHoldCall: false
            isRecordedCall: false
            isVcsRecorded: false
            isVoiceMailCall: false
        }
    }

    Component {
        id: menuComponent

        CallLogRowMenu {}
    }

    SignalSpy {
        id: callSpy

        signalName: "callRequested"
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function click(item, name) {
        const control = child(item, name)
        for (let holder = control.parent; holder; holder = holder.parent)
            verify(waitForItemPolished(holder), name)
        mouseClick(control)
    }

    function test_rowMarks_data() {
        return [
            { tag: "plain", flags: {}, marks: [] },
            { tag: "hidden number", flags: { isCLIR: true }, marks: ["clirMark"],
              icon: "icons/clir", tip: "Включена услуга Анти-АОН" },
            { tag: "on hold", flags: { isOnHoldCall: true }, marks: ["holdMark"],
              icon: "icons/call-pause", tip: "Вызов на удержании" },
            { tag: "recorded", flags: { isRecordedCall: true }, marks: ["recordMark"],
              icon: "icons/rec-enable", tip: "Вызов записан" },
            { tag: "recorded meeting", flags: { isVcsRecorded: true }, marks: ["recordMark"],
              icon: "icons/rec-enable", tip: "Вызов записан" },
        ]
    }

    function test_rowMarks(data) {
        const row = createTemporaryObject(rowComponent, testCase, data.flags)
        for (const name of ["clirMark", "holdMark", "recordMark"])
            compare(child(row, name).visible, data.marks.indexOf(name) >= 0, name)
        if (data.marks.length === 0)
            return
        const mark = child(row, data.marks[0])
        compare(mark.name, data.icon)
        compare(mark.text, data.tip)
    }

    function test_rowKindIconFollowsTheRow() {
        const row = createTemporaryObject(rowComponent, testCase,
                                          { iconPath: "icons/video-call-active" })
        compare(child(row, "callLogRowKind").name, "icons/video-call-active")
    }

    // The search match is marked, and the rest of an outside name stays text, never markup.
    function test_rowHighlightsTheSearchMatch_data() {
        return [
            { tag: "name", label: "callLogRowName", values: { displayData: "<b>Bob</b> Baker",
              displayDataFilter: "baker" }, match: "Baker", escaped: "&lt;b&gt;Bob&lt;/b&gt;" },
            { tag: "second line", label: "callLogRowSecondLine",
              values: { extendedDisplay: "74950000002 <i>", extendedDisplayFilter: "0000" },
              match: "0000", escaped: "&lt;i&gt;" },
        ]
    }

    function test_rowHighlightsTheSearchMatch(data) {
        const row = createTemporaryObject(rowComponent, testCase, data.values)
        const label = child(row, data.label)
        tryVerify(() => label.text.indexOf("<span") >= 0, 2000, label.text)
        verify(label.text.indexOf(">" + data.match + "</span>") >= 0, label.text)
        verify(label.text.indexOf(data.escaped) >= 0, label.text)
        verify(label.text.indexOf("<b>") < 0 && label.text.indexOf("<i>") < 0, label.text)
    }

    function test_aMeetingRowWithoutPictureShowsTheGroupFace() {
        const row = createTemporaryObject(rowComponent, testCase,
                                          { isVcsCall: true, initials: "", contactId: "m1" })
        compare(child(row, "callLogRowAvatar").type, 1)
        const person = createTemporaryObject(rowComponent, testCase)
        const avatar = child(person, "callLogRowAvatar")
        compare(avatar.type, 0)
        compare(avatar.initials, "BB")
        compare(avatar.status, 0)
    }

    function test_aVoiceMailIsMarkedAsSuch() {
        const row = createTemporaryObject(rowComponent, testCase,
                                          { isRecordedCall: true, isVoiceMailCall: true })
        compare(child(row, "recordMark").name, "icons/voicemail")
        compare(child(row, "holdMark").Accessible.name, "Вызов на удержании")
    }

    function menuRow(values) {
        const row = {
            identifier: "c1", menuCallNumbers: ["74950000002"], isCallVisible: true,
            isCallBackVisible: false, menuSmsNumber: "", menuFaxNumber: "",
            menuAddContactAvailable: false, menuShowContactAvailable: false,
            menuEditContactAvailable: false, isFavorite: false
        }
        return Object.assign(row, values)
    }

    function test_rowMenuOffersWhatTheRowAllows_data() {
        const all = ["callLogMenuCall", "callLogMenuCallback", "callLogMenuCopyNumber",
                     "callLogMenuSms", "callLogMenuFax", "callLogMenuNewContact",
                     "callLogMenuShowContact", "callLogMenuEditContact", "callLogMenuFavorite",
                     "callLogMenuRemoveContact", "callLogMenuRemove"]
        return [
            { tag: "personal contact", all: all, vcs: false,
              row: { menuShowContactAvailable: true, menuEditContactAvailable: true,
                     isCallBackVisible: true },
              offered: ["callLogMenuCall", "callLogMenuCallback", "callLogMenuCopyNumber",
                        "callLogMenuShowContact", "callLogMenuEditContact",
                        "callLogMenuFavorite", "callLogMenuRemoveContact", "callLogMenuRemove"] },
            { tag: "unknown outside number", all: all, vcs: false,
              row: { menuSmsNumber: "79160000001", menuFaxNumber: "79160000001",
                     menuAddContactAvailable: true, menuCallNumbers: ["79160000001"] },
              offered: ["callLogMenuCall", "callLogMenuCopyNumber", "callLogMenuSms",
                        "callLogMenuFax", "callLogMenuNewContact", "callLogMenuRemove"] },
            { tag: "conference of several", all: all, vcs: false,
              row: { menuCallNumbers: ["sip:101", "fmc:102"] },
              offered: ["callLogMenuCall", "callLogMenuRemove"] },
            { tag: "meeting", all: all, vcs: true,
              row: { menuShowContactAvailable: true, menuSmsNumber: "79160000001" },
              offered: ["callLogMenuRemove"] },
        ]
    }

    function test_rowMenuOffersWhatTheRowAllows(data) {
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.showFor(menuRow(data.row), data.vcs)
        menu.open()
        tryVerify(() => menu.opened)
        for (const name of data.all)
            compare(child(menu.contentItem, name).visible, data.offered.indexOf(name) >= 0, name)
    }

    function test_rowMenuRequestsCarryTheRowsValues() {
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.showFor(menuRow({ menuCallNumbers: ["sip:101", "fmc:102"],
                               menuEditContactAvailable: true, isFavorite: true }), false)
        compare(child(menu.contentItem, "callLogMenuFavorite").text, "Удалить из избранного")
        callSpy.target = menu
        callSpy.clear()
        child(menu.contentItem, "callLogMenuCall").triggered()
        compare(callSpy.count, 1)
        compare(callSpy.signalArguments[0][0], ["sip:101", "fmc:102"])
    }

    function test_anEmptyHistoryOffersAFirstCall() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const empty = child(tab, "callLogEmpty")
        tryVerify(() => empty.visible)
        verify(!child(tab, "callLogCard").visible)
        compare(child(tab, "callLogList").count, 0)
        compare(child(tab, "callLogStatus").text, "")
    }

    function test_searchingShowsItsState() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const field = child(tab, "callLogSearchField")
        field.text = "Carol"
        // No searcher behind the models: the search waits, and says so.
        tryCompare(child(tab, "callLogStatus"), "text", "Идет поиск...")
        verify(!child(tab, "callLogEmpty").visible)
        field.text = ""
        tryCompare(child(tab, "callLogStatus"), "text", "")
    }

    function test_thePeriodRowShowsAndClearsTheRange() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const page = child(tab, "callLogMainPage")
        const row = child(tab, "callLogDateRow")
        verify(!row.visible)
        const dialog = child(tab, "callLogRangeDialog")
        dialog.openWith(false, new Date(NaN), new Date(NaN))
        tryVerify(() => dialog.opened)
        const ok = child(dialog.contentItem.parent, "callLogRangeOk")
        const from = child(dialog.contentItem, "callLogRangeFrom")
        const to = child(dialog.contentItem, "callLogRangeTo")
        compare(from.text, "..")
        verify(!ok.enabled)
        from.text = "31.12.2012" // before the history's first day
        verify(!ok.enabled)
        from.text = "02.03.2026"
        to.text = "02.03.2026"
        verify(ok.enabled)
        dialog.accept()
        tryVerify(() => row.visible)
        compare(child(tab, "callLogDateRangeText").text, "02.03.2026 - 02.03.2026")
        click(tab, "callLogDateClear")
        tryVerify(() => !row.visible)
    }

    // Each day is also picked in a calendar that offers only the history's days.
    function test_thePeriodIsPickedInACalendar() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const dialog = child(tab, "callLogRangeDialog")
        dialog.openWith(false, new Date(NaN), new Date(NaN))
        tryVerify(() => dialog.opened)
        const calendar = dialog.calendarPopup
        compare(calendar.minimumDate.getFullYear(), 2013)
        click(dialog.contentItem, "callLogRangeFromCalendar")
        tryVerify(() => calendar.opened)
        calendar.dateInCalendarClicked(new Date(2026, 2, 2))
        tryVerify(() => !calendar.visible)
        compare(child(dialog.contentItem, "callLogRangeFrom").text, "02.03.2026")
        verify(child(dialog.contentItem.parent, "callLogRangeOk").enabled)
        // The other field keeps its own day.
        compare(child(dialog.contentItem, "callLogRangeTo").text,
                Qt.formatDate(new Date(), "dd.MM.yyyy"))
        dialog.reject()
    }
}
