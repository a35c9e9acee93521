import QtQuick
import QtQuick.Controls
import QtTest
import Demo.AutoAttendant
import Solvek.AutoAttendant
import Solvek.Client
import Solvek.Demo
import Solvek.Settings

// The auto-attendant tab without a signed-in session (the welcome and waiting pages), the
// schedule dialog over its own model with its calendars, the card over the rules and pickers
// of a stand-in web API, the card's notice rows and the confirmation dialogs.
TestCase {
    id: testCase

    name: "AutoAttendant"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: tabComponent

        AutoAttendantTab {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: scheduleModelComponent

        AutoAttendantScheduleListModel {}
    }

    Component {
        id: scheduleDialogComponent

        ScheduleDialog {}
    }

    Component {
        id: checkRowComponent

        CheckBoxRow {
            width: 400
            text: "SMS"
            placeholderText: "Номер телефона"
        }
    }

    Component {
        id: comboRowComponent

        ComboBoxRow {
            width: 400
            text: "Группа"
        }
    }

    Component {
        id: deleteRuleComponent

        DeleteRuleDialog {}
    }

    Component {
        id: recordComponent

        RecordAudioGreetingsDialog {}
    }

    // The auto-attendant's web API: two rules, the melodies and the groups.
    Component {
        id: serviceComponent

        DemoAutoAttendantEnvironment {}
    }

    Component {
        id: clientComponent

        Client {}
    }

    Component {
        id: rulesComponent

        AutoAttendantRulesListSortProxyModel {}
    }

    Component {
        id: groupsComponent

        ResendGroupSortProxyModel {}
    }

    Component {
        id: cardComponent

        AutoAttendantCard {
            width: 600
            height: 700
            allDataReady: true
            autoAttendantAccess: true
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_welcomeUntilConfirmedThenWaiting() {
        ProfileSettings.setShowAutoAttendantPromo(true)
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(tab)
        const welcome = findChild(tab, "autoAttendantWelcome")
        verify(welcome.visible)
        verify(!findChild(tab, "autoAttendantPlug").visible)
        mouseClick(findChild(tab, "autoAttendantWelcomeAccept"))
        compare(ProfileSettings.ShowAutoAttendantPromo, false)
        verify(!welcome.visible)
        // No session: the rules never arrive and the page waits.
        const plug = findChild(tab, "autoAttendantPlug")
        verify(plug.visible)
        verify(findChild(plug, "autoAttendantWaiting").visible)
        verify(!findChild(plug, "autoAttendantWebAccount").visible)
        verify(!findChild(tab, "autoAttendantMainPage").visible)
    }

    function test_scheduleDialogSavesOrDiscards_data() {
        return [
            { tag: "save", button: "scheduleSave", saved: 1, rows: 1 },
            { tag: "cancel", button: "scheduleCancel", saved: 0, rows: 0 },
            { tag: "close button", button: "scheduleClose", saved: 0, rows: 0 },
        ]
    }
    function test_scheduleDialogSavesOrDiscards(data) {
        const model = createTemporaryObject(scheduleModelComponent, testCase)
        const dialog = createTemporaryObject(scheduleDialogComponent, testCase.Overlay.overlay,
            { scheduleModel: model })
        const saves = spy(dialog, "save")
        const cancels = spy(dialog, "cancel")
        dialog.open()
        tryVerify(() => dialog.opened)
        const save = findChild(dialog, "scheduleSave")
        verify(!save.enabled)
        model.addSchedule(ScheduleRuleType.Work, dialog.defaultStartTime, dialog.defaultEndTime)
        compare(model.rowCount(), 1)
        verify(save.enabled)
        const button = findChild(dialog, data.button)
        verify(button)
        mouseClick(button)
        tryVerify(() => !dialog.visible)
        compare(saves.count, data.saved)
        compare(cancels.count, 1 - data.saved)
        compare(model.rowCount(), data.rows)
        verify(!model.enableSave)
    }

    function test_scheduleEntryTimesAreChecked() {
        const model = createTemporaryObject(scheduleModelComponent, testCase)
        const dialog = createTemporaryObject(scheduleDialogComponent, testCase.Overlay.overlay,
            { scheduleModel: model })
        dialog.open()
        tryVerify(() => dialog.opened)
        model.addSchedule(ScheduleRuleType.Mon, "09:00", "18:00")
        const view = findChild(dialog, "scheduleEntries")
        tryVerify(() => view.itemAtIndex(0) !== null)
        const end = findChild(view.itemAtIndex(0), "scheduleEnd0")
        end.forceActiveFocus()
        end.selectAll()
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_8)
        keyClick(Qt.Key_Colon)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_0)
        // Ends before it starts: nothing to save.
        verify(!findChild(dialog, "scheduleSave").enabled)
        mouseClick(findChild(view.itemAtIndex(0), "scheduleRemove0"))
        compare(model.rowCount(), 0)
        dialog.close()
    }

    function test_noticeRowShowsItsFieldWhileChecked() {
        const row = createTemporaryObject(checkRowComponent, testCase)
        const checks = spy(row, "checkChanged")
        const texts = spy(row, "secondTextValueChanged")
        const field = findChild(row, "Field")
        verify(!field.visible)
        mouseClick(findChild(row, "Check"))
        compare(checks.count, 1)
        compare(checks.signalArguments[0][0], true)
        row.checked = true
        verify(field.visible)
        field.forceActiveFocus()
        keyClick(Qt.Key_7)
        compare(texts.count, 1)
        compare(texts.signalArguments[0][0], "7")
    }

    function test_deleteRuleAsksFirst() {
        const dialog = createTemporaryObject(deleteRuleComponent, testCase.Overlay.overlay)
        const deletes = spy(dialog, "deleteRule")
        dialog.open()
        tryVerify(() => dialog.opened)
        mouseClick(findChild(dialog, "deleteRuleCancel"))
        tryVerify(() => !dialog.visible)
        compare(deletes.count, 0)
        dialog.open()
        tryVerify(() => dialog.opened)
        mouseClick(findChild(dialog, "deleteRuleConfirm"))
        tryVerify(() => !dialog.visible)
        compare(deletes.count, 1)
    }

    function test_recordDialogStartsFresh() {
        const dialog = createTemporaryObject(recordComponent, testCase.Overlay.overlay)
        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.handler.fileState, FileState.Start)
        compare(findChild(dialog, "recordGreetingDescription").text, "Нажмите, чтобы начать запись")
        verify(findChild(dialog, "recordGreetingRecord").visible)
        verify(!findChild(dialog, "recordGreetingDone").enabled)
        verify(!findChild(dialog, "recordGreetingSave").visible)
        // Naming: "Сохранить" waits for a name.
        dialog.handler.fileState = FileState.SettingName
        compare(dialog.title, "Название записи")
        const save = findChild(dialog, "recordGreetingSave")
        verify(save.visible)
        verify(!save.enabled)
        findChild(dialog, "recordGreetingName").text = "Офис"
        verify(save.enabled)
        const aborts = spy(dialog, "showAborter")
        dialog.handler.fileState = FileState.Loading
        dialog.tryToClose()
        compare(aborts.count, 1)
        verify(dialog.visible)
        dialog.handler.fileState = FileState.Start
        dialog.tryToClose()
        tryVerify(() => !dialog.visible)
    }

    // The service's rules, sorted by name: «Выходные» forwards to bob, «Рабочее время» goes
    // to voice mail.
    readonly property int daysOff: 0
    readonly property int workingHours: 1

    function service() {
        const environment = createTemporaryObject(serviceComponent, testCase)
        return createTemporaryObject(clientComponent, testCase, { environment: environment })
    }

    function loadedRules(client) {
        const rules = createTemporaryObject(rulesComponent, testCase, { client: client })
        rules.refresh()
        tryVerify(() => !rules.isLoading && rules.count === 2, 5000, "rules: " + rules.count)
        compare(rules.value(testCase.daysOff, "name"), "Выходные")
        compare(rules.value(testCase.workingHours, "name"), "Рабочее время")
        return rules
    }

    // The card of a loaded rule with its pickers loaded, over the company's employees; the
    // card follows the rules' changes as the page makes it.
    function makeCard(row, properties) {
        const client = service()
        const rules = loadedRules(client)
        const given = { rules: rules, client: client, row: row }
        for (const key in properties)
            given[key] = properties[key]
        const card = createTemporaryObject(cardComponent, testCase, given)
        DemoContacts.bindEmployees(card.employees)
        rules.dataChanged.connect(() => card.revision++)
        return card
    }

    function pickersLoaded(card) {
        tryVerify(() => !card.melodies.busy && card.melodies.count > 0
                  && !card.groups.busy && card.groups.count === 2, 5000)
    }

    function pickerRows(box) {
        mouseClick(box)
        tryVerify(() => box.searchField !== null && box.searchField.activeFocus)
        const list = box.searchField.parent.parent
        return findAll(list, item => item.identifier !== undefined && item.visible, [])
    }

    function findAll(item, test, found) {
        if (test(item))
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], test, found)
        return found
    }

    // Choosing a forwarding action names the rule's own target, or the first one by name for
    // a rule without; a list still loading is waited for and then does the same.
    function test_forwardingNamesItsTarget_data() {
        const group = AutoAttendantActionType.ResendToGroup
        const employee = AutoAttendantActionType.ResendToEmployee
        return [
            { tag: "group, none yet", action: group, own: "", loading: false,
              role: "resendGroupId", value: 12, text: "Поддержка" },
            { tag: "group, its own", action: group, own: 11, loading: false,
              role: "resendGroupId", value: 11, text: "Продажи" },
            { tag: "group, list loading", action: group, own: "", loading: true,
              role: "resendGroupId", value: 12, text: "Поддержка" },
            { tag: "employee, none yet", action: employee, own: "", loading: false,
              role: "resendEmployeeId", value: "e-bob", text: "Bob Baker" },
            { tag: "employee, its own", action: employee, own: "e-carol", loading: false,
              role: "resendEmployeeId", value: "e-carol", text: "Carol Cooper" },
        ]
    }
    function test_forwardingNamesItsTarget(data) {
        const card = makeCard(testCase.workingHours, { autoAttendantModelReady: true })
        const rules = card.rules
        const row = testCase.workingHours
        const none = data.role === "resendGroupId" ? -1 : ""
        compare(rules.value(row, data.role), none)
        if (data.own !== "") {
            if (data.role === "resendGroupId")
                rules.setResendGroupId(data.own, row)
            else
                rules.setResendEmployeeId(data.own, row)
        }
        if (data.loading)
            verify(card.groups.busy)
        else
            pickersLoaded(card)
        const action = findChild(card, "autoAttendantAction")
        action.activated(data.action)
        compare(rules.value(row, "action"), data.action)
        if (data.loading) {
            compare(rules.value(row, data.role), none)
            pickersLoaded(card)
        }
        tryCompare(card, data.role === "resendGroupId" ? "resendGroupId" : "resendEmployeeId",
                   data.value)
        compare(rules.value(row, data.role), data.value)
        const picker = findChild(card, data.action === AutoAttendantActionType.ResendToGroup
                                 ? "autoAttendantGroup" : "autoAttendantEmployee")
        verify(picker.visible)
        compare(picker.text, data.text)
    }

    // The seconds fields refuse every keystroke that would leave their range, so nothing
    // out of range is ever reported to the rules.
    function test_secondsFieldsKeepTheirRange_data() {
        return [
            { tag: "wait 0", field: "autoAttendantWaitTime", keys: "0", text: "0" },
            { tag: "wait 100", field: "autoAttendantWaitTime", keys: "100", text: "100" },
            { tag: "wait 101", field: "autoAttendantWaitTime", keys: "101", text: "10" },
            { tag: "wait 999", field: "autoAttendantWaitTime", keys: "999", text: "99" },
            { tag: "ring 0", field: "autoAttendantResendWaitTime", keys: "0", text: "" },
            { tag: "ring 1", field: "autoAttendantResendWaitTime", keys: "1", text: "1" },
            { tag: "ring 600", field: "autoAttendantResendWaitTime", keys: "600", text: "600" },
            { tag: "ring 601", field: "autoAttendantResendWaitTime", keys: "601", text: "60" },
        ]
    }
    function test_secondsFieldsKeepTheirRange(data) {
        const card = makeCard(testCase.workingHours, {})
        const rules = card.rules
        const row = testCase.workingHours
        rules.setAction(AutoAttendantActionType.ResendToNumber, row)
        compare(card.resendNumberWaitTime, "")
        const field = findChild(card, data.field)
        verify(field.visible)
        const role = data.field === "autoAttendantWaitTime" ? "waitTime" : "resendNumberWaitTime"
        // Every value the rules take while the keys are typed.
        const reported = []
        const report = () => reported.push(String(rules.value(row, role)))
        field.forceActiveFocus()
        field.selectAll()
        rules.dataChanged.connect(report)
        for (const key of data.keys)
            keyClick(key)
        rules.dataChanged.disconnect(report)
        compare(field.text, data.text)
        for (const value of reported)
            verify(value === "" || data.text.startsWith(value), value)
        if (data.text !== "")
            compare(String(rules.value(row, role)), data.text)
    }

    // The melody picker filters as the user types and reports the melody picked.
    function test_melodyPickerSearchesAndPicks() {
        const card = makeCard(testCase.workingHours, {})
        pickersLoaded(card)
        const rules = card.rules
        const row = testCase.workingHours
        const box = findChild(card, "autoAttendantMelody")
        verify(box.visible)
        compare(box.text, "Приветствие офиса")
        const rows = pickerRows(box)
        const names = rows.map(item => item.name)
        verify(names.indexOf("Приветствие офиса") >= 0 && names.indexOf("Отпуск") >= 0
               && names.indexOf("Классическая") >= 0, names)
        // No melody has an "f" in its name.
        keyClick("f")
        tryVerify(() => findAll(box.searchField.parent.parent,
                                item => item.identifier !== undefined && item.visible
                                        && item.name === "Отпуск", []).length === 0)
        keyClick(Qt.Key_Backspace)
        let shown = []
        tryVerify(() => (shown = findAll(box.searchField.parent.parent,
                                         item => item.identifier !== undefined && item.visible
                                                 && item.name === "Отпуск", [])).length === 1)
        mouseClick(shown[0])
        compare(rules.value(row, "melodyId"), 6)
        compare(box.text, "Отпуск")
        compare(findChild(card, "autoAttendantPlay").visible, true)
    }

    // Each calendar offers days from today on and at most ten years ahead, and one bound of
    // the period never lets the other cross it.
    function test_calendarRanges_data() {
        const today = new Date(2030, 4, 15)
        const none = new Date(NaN)
        const later = new Date(2030, 5, 1)
        const earlier = new Date(2030, 3, 1)
        const tenYears = new Date(2040, 4, 15)
        return [
            { tag: "start, nothing set", mode: "since", since: none, till: none, today: today,
              selected: today, minimum: today, maximum: tenYears },
            { tag: "start, end ahead", mode: "since", since: later, till: later, today: today,
              selected: later, minimum: today, maximum: later },
            { tag: "start, end past", mode: "since", since: none, till: earlier, today: today,
              selected: today, minimum: today, maximum: tenYears },
            { tag: "end, start ahead", mode: "till", since: later, till: none, today: today,
              selected: today, minimum: later, maximum: tenYears },
            { tag: "end, start past", mode: "till", since: earlier, till: earlier, today: today,
              selected: earlier, minimum: today, maximum: tenYears },
            { tag: "a given date", mode: "date", since: later, till: later, today: today,
              selected: today, minimum: today, maximum: tenYears },
        ]
    }
    function test_calendarRanges(data) {
        const dialog = createTemporaryObject(scheduleDialogComponent, testCase.Overlay.overlay)
        const range = dialog.calendarRange(data.mode, data.since, data.till, data.today)
        compare(range.selected.getTime(), data.selected.getTime())
        compare(range.minimum.getTime(), data.minimum.getTime())
        compare(range.maximum.getTime(), data.maximum.getTime())
    }

    // A day picked in a calendar sets that bound with its default time, or adds an entry on
    // that date.
    function test_calendarPicksSetTheSchedule_data() {
        return [
            { tag: "start", button: "scheduleSinceDate", rows: 0 },
            { tag: "end", button: "scheduleTillDate", rows: 0 },
            { tag: "a given date", button: "", rows: 1 },
        ]
    }
    function test_calendarPicksSetTheSchedule(data) {
        const model = createTemporaryObject(scheduleModelComponent, testCase)
        const dialog = createTemporaryObject(scheduleDialogComponent, testCase.Overlay.overlay,
            { scheduleModel: model })
        dialog.open()
        tryVerify(() => dialog.opened)
        model.periodActivated = true
        const calendar = dialog.calendar
        if (data.button !== "") {
            const field = findChild(dialog, data.button)
            mouseClick(findAll(field, item => item.name === "icons/calendar", [])[0])
        } else {
            dialog.openCalendar("date", findChild(dialog, "scheduleAdd"), 0, 0, 0)
        }
        tryVerify(() => calendar.opened)
        const today = new Date()
        const day = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 3)
        calendar.dateInCalendarClicked(day)
        tryVerify(() => !calendar.visible)
        const shown = Qt.formatDate(day, "dd.MM.yyyy")
        if (data.button === "scheduleSinceDate") {
            compare(findChild(dialog, "scheduleSinceDate").text, shown)
            compare(model.sinceTime, "00:00")
        } else if (data.button === "scheduleTillDate") {
            compare(findChild(dialog, "scheduleTillDate").text, shown)
            compare(model.tillTime, "23:59")
        }
        compare(model.rowCount(), data.rows)
        verify(dialog.visible)
        dialog.close()
    }

    // The choice shows its list only while taken, and passes the list's picks on.
    function test_comboRowShowsItsPickerWhileChecked() {
        const groups = createTemporaryObject(groupsComponent, testCase, { client: service() })
        groups.initialize()
        tryVerify(() => !groups.busy && groups.count === 2)
        const row = createTemporaryObject(comboRowComponent, testCase,
            { objectName: "group", model: groups })
        const toggles = spy(row, "toggled")
        const picks = spy(row, "itemClicked")
        const picker = findChild(row, "groupPicker")
        verify(!picker.visible)
        mouseClick(findChild(row, "groupRadio"))
        compare(toggles.signalArguments[0][0], true)
        row.checked = true
        verify(picker.visible)
        const rows = pickerRows(picker)
        compare(rows.length, 2)
        // By name: «Поддержка» before «Продажи».
        mouseClick(rows[0])
        compare(picks.signalArguments[0][0], "12")
    }
}
