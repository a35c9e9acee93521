import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.AutoAttendant
import Solvek.Settings

// The auto-attendant tab without a signed-in session (the welcome and waiting pages), the
// schedule dialog over its own model, the card's notice rows and the confirmation dialogs.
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
        id: deleteRuleComponent

        DeleteRuleDialog {}
    }

    Component {
        id: recordComponent

        RecordAudioGreetingsDialog {}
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
}
