import QtQuick
import QtTest
import Solvek.Dialer
import Solvek.Settings
import Kavro.Utils
import Solvek.Core
import Solvek.Demo
import Kavro.Glue
import Demo.Calls

TestCase {
    id: testCase

    name: "Dialer"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: interactionsComponent

        DemoInteractions {
            lastNumber: "74951112233"
        }
    }

    Component {
        id: balanceComponent

        DemoBalanceManager {}
    }

    // The user's card: the current SIP ID, another device and a mobile number.
    Component {
        id: flipComponent

        DemoFlipCallModel {}
    }

    // The main window brought up, at the dialer tab.
    SignalSpy {
        id: activations

        target: UiGlue
        signalName: "restoreActivation"
    }

    Component {
        id: tabComponent

        DialerTab {
            width: testCase.width
            height: testCase.height
        }
    }

    // The questions before a join and before Esc drops are on again for the next test; the
    // phone's calls end.
    function cleanup() {
        TestPhone.endAll()
        ProfileSettings.Dialogs.setTransferCall(true)
        ProfileSettings.Dialogs.setEscDropCall(true)
        ProfileSettings.commit("Dialogs")
        ProfileSettings.Sound.setAutoConnectDevice(false)
        ProfileSettings.commit("Sound")
    }

    // A tab whose gateway recalls a last number and whose balance has money: the demo has
    // no call history or account behind them.
    function makeTab() {
        tryCompare(TestPhone, "callCount", 0)
        const interactions = createTemporaryObject(interactionsComponent, testCase)
        const balance = createTemporaryObject(balanceComponent, testCase)
        const tab = createTemporaryObject(tabComponent, testCase,
            { interactions: interactions, balance: balance })
        return { tab: tab, handler: tab.call, interactions: interactions, balance: balance }
    }

    // A tab over its own call list, handler and gateway, on the test phone once the last
    // test's calls have left it.
    function makeCallsTab() {
        activations.clear()
        tryVerify(() => TestPhone.registered)
        tryCompare(TestPhone, "callCount", 0)
        const tab = createTemporaryObject(tabComponent, testCase)
        return { tab: tab, handler: tab.call, calls: tab.calls }
    }

    // A call from the number, answered: the card's call, the active one.
    function talk(number, name) {
        const id = TestPhone.ring(number, name || "")
        TestPhone.setState(id, CallState.Connected)
        return id
    }

    // A second call from the number, answered and then held by the user (the first stays
    // on the card).
    function held(number, name) {
        const id = TestPhone.ring(number, name || "")
        TestPhone.setState(id, CallState.Connected)
        TestPhone.setState(id, CallState.Hold)
        return id
    }

    // The side panel's row of the call with the number (the active call leads the list).
    function panelRow(tab, number) {
        let found = null
        tryVerify(() => {
            found = null
            for (let i = 0; i < tab.calls.count; ++i) {
                const row = findChild(tab, "callsPanelRow_" + i)
                if (row && row.Accessible.name === number)
                    found = row
            }
            return found !== null
        })
        return found
    }

    // What the pages asked of the call, after its arrival.
    function asked(id) {
        return TestPhone.operations(id).filter(operation => operation !== "Activate"
            && operation !== "Deactivate")
    }

    function floatingWindow(tab, row) {
        const windows = child(tab, "floatingWindows")
        tryVerify(() => windows.count > row)
        return windows.objectAt(row)
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // Clicks a control once the layouts holding it have placed it: the card's rows lay out
    // their buttons when polished, after a state change shows them.
    function click(item, name) {
        const control = child(item, name)
        for (let holder = control.parent; holder; holder = holder.parent)
            verify(waitForItemPolished(holder), name)
        mouseClick(control)
    }

    // The number entry waits for the tab to show it in the dial state, and then keeps what
    // was typed while the tab is hidden or shows a call.
    function test_theNumberEntryIsMadeWhenFirstShown_data() {
        return [
            { tag: "tab shown", showCall: false },
            { tag: "tab shown over a call", showCall: true }
        ]
    }

    function test_theNumberEntryIsMadeWhenFirstShown(data) {
        tryCompare(TestPhone, "callCount", 0)
        const tab = createTemporaryObject(tabComponent, testCase, { visible: false })
        compare(findChild(tab, "dialPage"), null)
        let call = data.showCall ? TestPhone.ring("74951112233") : ""
        tab.visible = true
        if (data.showCall) {
            compare(tab.state, "call")
            compare(findChild(tab, "dialPage"), null, "not while the tab shows a call")
            TestPhone.setState(call, CallState.Disconnected)
            tryCompare(tab, "state", "dial")
        }
        compare(tab.state, "dial")
        const page = child(tab, "dialPage")
        verify(page.visible)
        click(tab, "dialKey7")
        tab.visible = false
        call = TestPhone.ring("74951112233")
        tab.visible = true
        verify(!page.visible)
        TestPhone.setState(call, CallState.Disconnected)
        tryCompare(tab, "state", "dial")
        compare(child(tab, "dialPage"), page)
        verify(page.visible)
        compare(child(tab, "numberField").text, "7")
    }

    function test_anEmptyFieldRecallsTheLastNumber() {
        const t = makeTab()
        compare(t.tab.state, "dial")
        const field = child(t.tab, "numberField")
        click(t.tab, "callButton")
        compare(field.text, "74951112233")
        compare(t.interactions.requests, ["last"])
        click(t.tab, "callButton")
        compare(t.interactions.requests, ["last", "call 74951112233 false false"])
    }

    // The number goes to the phone: the call is placed and shown on the card.
    function test_theDialPadTypesAndCalls() {
        const t = makeCallsTab()
        click(t.tab, "dialKey1")
        click(t.tab, "dialKey0")
        click(t.tab, "dialKey2")
        compare(child(t.tab, "numberField").text, "102")
        click(t.tab, "callButton")
        tryCompare(t.tab, "state", "call")
        compare(TestPhone.lastPlacedTo(), "<sip:102@pbx.kavro.net>")
        compare(child(t.tab, "callStatus").text, "Набор")
    }

    function test_theCallCardShowsTheCallAndActsOnIt() {
        const t = makeCallsTab()
        const call = TestPhone.dial("+7 495 111-22-33", "Анна Смирнова")
        tryCompare(t.tab, "state", "call")
        verify(child(t.tab, "callCard").visible)
        verify(!child(t.tab, "dialPage").visible)
        compare(child(t.tab, "callName").text, "Анна Смирнова")
        compare(child(t.tab, "callStatus").text, "Набор")

        TestPhone.setDuration(call, 12)
        TestPhone.setState(call, CallState.Connected)
        tryCompare(child(t.tab, "callStatus"), "text", "00:12")
        click(t.tab, "dtmfButton")
        verify(child(t.tab, "dtmfPad").visible)
        click(t.tab, "dtmfKey5")
        click(t.tab, "holdButton")
        click(t.tab, "muteButton")
        tryVerify(() => t.handler.muted)
        click(t.tab, "hangupButton")
        compare(asked(call), ["Dial(5)", "Hold", "Mute", "Drop(0)"])
        tryCompare(t.tab, "state", "dial")
    }

    function test_aRoomAsksForItsCode() {
        const t = makeCallsTab()
        talk("74951112233")
        tryVerify(() => t.handler.isConnected)
        verify(!child(t.tab, "dtmfPad").visible)
        t.handler.showDtmf()
        verify(child(t.tab, "dtmfPad").visible)
    }

    // An attended transfer calls the target first and joins the two; a blind one hands the
    // call over at once.
    function test_transfers() {
        const t = makeCallsTab()
        const call = talk("74951112233", "Борис Петров")
        tryVerify(() => t.handler.transferAvailable)
        click(t.tab, "transferButton")
        const target = child(t.tab, "targetField")
        verify(target.visible)
        target.text = "103"
        click(t.tab, "attendedTransferButton")
        tryCompare(TestPhone, "callCount", 2)
        compare(TestPhone.lastPlacedTo(), "<sip:103@pbx.kavro.net>")
        tryVerify(() => t.handler.isTransferring)
        verify(t.handler.transferCallStatus !== "")
        verify(!child(t.tab, "transferButton").visible)
        verify(child(t.tab, "transferCall").visible)
        click(t.tab, "completeTransferButton")
        compare(asked(call), ["Transfer"])

        TestPhone.endAll()
        tryCompare(TestPhone, "callCount", 0)
        const next = talk("74957654321")
        tryVerify(() => t.handler.callId === next && t.handler.transferAvailable)
        click(t.tab, "transferButton")
        child(t.tab, "targetField").text = "104"
        click(t.tab, "blindTransferButton")
        compare(asked(next), ["BlindTransfer(104)"])
    }

    function test_ringingAnswersAndAutoDial() {
        const t = makeCallsTab()
        const ringing = TestPhone.ring("74951112233")
        tryCompare(t.tab, "state", "call")
        click(t.tab, "answerButton")
        compare(asked(ringing), ["Answer(false)"])
        tryVerify(() => t.handler.addMemberAvailable)
        click(t.tab, "conferenceButton")
        child(t.tab, "targetField").text = "105"
        click(t.tab, "addMemberButton")
        compare(asked(ringing), ["Answer(false)", "AddToConference(105)"])
        TestPhone.setState(ringing, CallState.Disconnected)

        // A call the user places can redial until answered.
        const dialing = TestPhone.dial("74957654321")
        tryVerify(() => t.handler.callId === dialing && t.handler.autodialAvailable)
        click(t.tab, "autoDialCheck")
        compare(asked(dialing), ["SetRepeate(true)"])
    }

    function test_theBalanceAndItsTopUp() {
        const t = makeTab()
        compare(child(t.tab, "balanceText").text, "1 234.50 ₽")
        click(t.tab, "topUpButton")
        compare(t.balance.replenished, 1)
    }

    function test_everyControlHasAnAccessibleName_data() {
        return [
            { tag: "numberField" }, { tag: "callButton" }, { tag: "dialKey5" },
            { tag: "answerButton" }, { tag: "hangupButton" }, { tag: "holdButton" },
            { tag: "muteButton" }, { tag: "dtmfButton" }, { tag: "recordButton" },
            { tag: "transferButton" }, { tag: "completeTransferButton" },
            { tag: "conferenceButton" }, { tag: "autoDialCheck" }, { tag: "targetField" },
            { tag: "blindTransferButton" }, { tag: "attendedTransferButton" },
            { tag: "addMemberButton" }, { tag: "dtmfKey1" }, { tag: "dtmfKeyStar" },
            { tag: "topUpButton" }, { tag: "devicesButton" }, { tag: "flipButton" }
        ]
    }
    function test_everyControlHasAnAccessibleName(data) {
        const t = makeTab()
        const control = child(t.tab, data.tag)
        verify(control.Accessible.name !== "", data.tag)
    }

    function test_theSidePanelListsOnlyVisibleCalls() {
        const t = makeCallsTab()
        talk("74951112233")
        const second = held("74957654321")
        TestPhone.setDuration(second, 65)
        const panel = child(t.tab, "callsPanel")
        tryCompare(panel, "visibleCount", 1)
        verify(panel.visible)
        verify(!child(t.tab, "callsPanelRow_0").visible, "the card's call")
        const row = child(t.tab, "callsPanelRow_1")
        verify(row.visible)
        compare(row.Accessible.name, "74957654321")
        tryCompare(child(row, "callsPanelDuration"), "text", "01:05")
        verify(child(row, "callMark").visible)

        TestPhone.setState(second, CallState.Disconnected)
        tryCompare(panel, "visibleCount", 0)
        verify(!panel.visible)
    }

    function test_theSidePanelMenuActsOnItsRow() {
        failOnWarning(/Accessible must be attached to an Item/)
        const t = makeCallsTab()
        talk("74951112233")
        // A second call rings; hidden from its window, it waits in the panel.
        const ringing = TestPhone.ring("74957654321")
        t.calls.hide(1)
        const row = child(t.tab, "callsPanelRow_1")
        tryVerify(() => row.visible)
        mouseClick(row)
        const menu = child(row, "callsPanelMenu")
        tryVerify(() => menu.opened)
        verify(!child(row, "callsPanelContinue").enabled)
        verify(menu.title !== "")
        verify(!child(row, "callsPanelJoin").visible)
        mouseClick(child(row, "callsPanelAnswer"))
        compare(asked(ringing), ["Hide", "Answer(false)"])
        tryVerify(() => !menu.visible)

        mouseClick(row)
        tryVerify(() => menu.opened)
        mouseClick(child(row, "callsPanelDrop"))
        compare(asked(ringing), ["Hide", "Answer(false)", "Drop(0)"])
        tryCompare(t.calls, "count", 1)
    }

    function test_joiningWithTheActiveCallAsksFirst() {
        const t = makeCallsTab()
        talk("74951112233")
        const second = held("74957654321")
        const panel = child(t.tab, "callsPanel")
        const row = child(t.tab, "callsPanelRow_1")
        tryVerify(() => row.visible)
        mouseClick(row)
        tryVerify(() => child(row, "callsPanelMenu").opened)
        mouseClick(child(row, "callsPanelJoin"))
        const dialog = child(panel, "joinDialog")
        tryVerify(() => dialog.opened)
        compare(asked(second), [])
        mouseClick(child(dialog, "joinDontAsk"))
        mouseClick(child(dialog, "joinConfirm"))
        compare(asked(second), ["Transfer"])
        tryVerify(() => !dialog.visible)

        // Once told not to ask, the join goes at once.
        verify(!panel.confirmTransfer)
        verify(!ProfileSettings.Dialogs.TransferCall)
        panel.join(1, second, "74957654321")
        compare(asked(second), ["Transfer", "Transfer"])
        verify(!dialog.visible)
    }

    // The floating window's avatar takes the person's own colour, as the chat list does.
    function test_theFloatingWindowAvatarTakesThePersonsColour() {
        const t = makeCallsTab()
        TestPhone.ring("74951112233", "Анна Смирнова", "p-2")
        const avatar = child(floatingWindow(t.tab, 0).contentItem, "floatingAvatar")
        compare(avatar.color, Utils.getAvatarColor("p-2", AppSettings.IsDarkTheme))
    }

    function test_theFloatingWindowShowsTheCallAndActs() {
        const t = makeCallsTab()
        const ringing = TestPhone.ring("74951112233", "Анна Смирнова")
        const window = floatingWindow(t.tab, 0)
        verify(window.positioner, "the window follows the call list's controller")
        compare(window.flags & Qt.WindowStaysOnTopHint, Qt.WindowStaysOnTopHint)
        compare(window.flags & Qt.FramelessWindowHint, Qt.FramelessWindowHint)
        compare(child(window.contentItem, "floatingDirection").text, "Входящий вызов...")
        compare(child(window.contentItem, "floatingName").text, "Анна Смирнова")
        verify(!child(window.contentItem, "floatingMute").visible)
        verify(!child(window.contentItem, "floatingClose").visible)

        // The controller's commands show and hide it.
        window.positioner.show()
        verify(window.visible)
        window.positioner.move(40, -5)
        compare(window.x, 40)
        compare(window.y, 0)

        const answer = child(window.contentItem, "floatingAnswer")
        answer.clicked()
        verify(!answer.enabled)
        tryVerify(() => window.isOnHold === false && window.isContinuable)
        child(window.contentItem, "floatingHold").clicked()
        child(window.contentItem, "floatingDrop").clicked()
        compare(asked(ringing), ["Answer(false)", "Hold", "Drop(0)"])
        tryCompare(child(t.tab, "floatingWindows"), "count", 0)
    }

    // Hiding a ringing call's window closes it for good; the call rings on.
    function test_hidingTheFloatingWindowClosesIt() {
        const t = makeCallsTab()
        const ringing = TestPhone.ring("74951112233")
        const window = floatingWindow(t.tab, 0)
        window.positioner.show()
        verify(window.visible)
        child(window.contentItem, "floatingHide").clicked()
        verify(window.positioner.isClosed)
        verify(!window.visible)
        compare(asked(ringing), ["Hide"])
    }

    function test_aFloatingCameraWaitsWhileTheCardSharesTheScreen() {
        const t = makeCallsTab()
        const id = TestPhone.ring("74951112233")
        TestPhone.setVideo(id, true)
        TestPhone.setState(id, CallState.Connected)
        const camera = child(floatingWindow(t.tab, 0).contentItem, "floatingCamera")
        tryVerify(() => floatingWindow(t.tab, 0).isVideoCall)
        verify(camera.enabled)
        t.handler.screenSharingChanged(true)
        verify(!camera.enabled)
        t.handler.screenSharingChanged(false)
        verify(camera.enabled)
    }

    function test_escOnAFloatingWindowDrops_data() {
        return [
            { tag: "without asking", ask: false, dontAsk: false, accept: true,
              requests: ["Drop(0)"], activations: 0 },
            { tag: "asked, cancelled", ask: true, dontAsk: false, accept: false, requests: [],
              activations: 1 },
            { tag: "asked, never again", ask: true, dontAsk: true, accept: true,
              requests: ["Drop(0)"], activations: 1 }
        ]
    }

    // Asking brings the main window up at the dialer tab first.
    function test_escOnAFloatingWindowDrops(data) {
        const t = makeCallsTab()
        const id = talk("74951112233")
        const panel = child(t.tab, "callsPanel")
        ProfileSettings.Dialogs.setEscDropCall(data.ask)
        ProfileSettings.commit("Dialogs")
        const window = floatingWindow(t.tab, 0)
        compare(window.confirmDrop, data.ask)
        window.drop()
        const dialog = child(panel, "dropDialog")
        if (data.ask) {
            tryVerify(() => dialog.opened)
            compare(dialog.title, "Завершить звонок?")
            if (data.dontAsk)
                mouseClick(child(dialog, "dropDontAsk"))
            mouseClick(child(dialog, data.accept ? "dropConfirm" : "dropCancel"))
            tryVerify(() => !dialog.visible)
        }
        compare(asked(id), data.requests)
        compare(activations.count, data.activations)
        compare(ProfileSettings.Dialogs.EscDropCall, data.ask && !data.dontAsk)
    }

    function test_escOnTheCallCardHangsUp_data() {
        return [
            { tag: "without asking", ask: false, accept: true, commands: ["Drop(0)"] },
            { tag: "asked, cancelled", ask: true, accept: false, commands: [] },
            { tag: "asked, confirmed", ask: true, accept: true, commands: ["Drop(0)"] }
        ]
    }

    // The card asks through the side panel's own question, and hangs up on its handler.
    function test_escOnTheCallCardHangsUp(data) {
        const t = makeCallsTab()
        ProfileSettings.Dialogs.setEscDropCall(data.ask)
        ProfileSettings.commit("Dialogs")
        const id = talk("74951112233")
        const card = child(t.tab, "callCard")
        tryVerify(() => card.visible)
        card.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        const dialog = child(child(t.tab, "callsPanel"), "dropDialog")
        if (data.ask) {
            tryVerify(() => dialog.opened)
            mouseClick(child(dialog, data.accept ? "dropConfirm" : "dropCancel"))
            tryVerify(() => !dialog.visible)
        }
        compare(asked(id), data.commands)
    }

    // A number without a contact: the unknown person's picture on its row and window.
    function test_anUnknownNumberShowsTheUnknownPicture() {
        const t = makeCallsTab()
        talk("74951112233")
        held("74957654321")
        held("74950000003", "Анна Смирнова")
        const unknownRow = child(t.tab, "callsPanelRow_1")
        tryVerify(() => unknownRow.visible)
        tryCompare(child(unknownRow, "unknownContact"), "status", Image.Ready)
        verify(!child(child(t.tab, "callsPanelRow_2"), "unknownContact").visible)
        const window = floatingWindow(t.tab, 1)
        const picture = child(window.contentItem, "floatingUnknownContact")
        verify(picture.visible)
        tryCompare(picture, "status", Image.Ready)
        verify(!child(floatingWindow(t.tab, 2).contentItem, "floatingUnknownContact").visible)
    }

    function test_theFloatingWindowsLeadToTheCallCard() {
        const t = makeCallsTab()
        const first = talk("74951112233")
        const second = held("74957654321")
        // A double click makes the window's own call the card's.
        floatingWindow(t.tab, 1).callCardRequested(1)
        tryCompare(t.handler, "callId", second)
        compare(activations.count, 1)
        compare(asked(first), [])
        // The panel's "continue" takes the other call off hold, on the card.
        TestPhone.setState(first, CallState.Hold)
        const row = panelRow(t.tab, "74951112233")
        tryVerify(() => row.visible)
        mouseClick(row)
        tryVerify(() => child(row, "callsPanelMenu").opened)
        mouseClick(child(row, "callsPanelContinue"))
        compare(asked(first), ["UnHold"])
        compare(activations.count, 2)
        // The card shows the call itself: every floating window hides.
        for (let i = 0; i < 2; ++i)
            floatingWindow(t.tab, i).visible = true
        t.handler.hideFloatingWidgetRequested()
        for (let i = 0; i < 2; ++i)
            verify(!floatingWindow(t.tab, i).visible, "window " + i)
    }

    function test_theFloatingWindowFollowsItsRow() {
        const t = makeCallsTab()
        talk("74951112233")
        const second = held("74957654321")
        TestPhone.setDuration(second, 42)
        const window = floatingWindow(t.tab, 1)
        const status = child(window.contentItem, "floatingStatus")
        tryCompare(status, "text", "00:42, Удержание")
        child(window.contentItem, "floatingMute").clicked()
        tryVerify(() => window.isMuted)
        child(window.contentItem, "floatingHold").clicked()
        child(window.contentItem, "floatingMute").clicked()
        compare(asked(second), ["Mute", "UnHold", "UnMute"])
        TestPhone.setState(second, CallState.Hold)
        TestPhone.setDuration(second, 43)
        tryCompare(status, "text", "00:43, Удержание")
        TestPhone.setState(second, CallState.Disconnected)
        tryCompare(child(t.tab, "floatingWindows"), "count", 1)
    }

    // The computer's speakers and microphones, the default ones chosen.
    function test_theDevicePopupListsAndSwitchesDevices() {
        TestSoundCheck.reset()
        const t = makeTab()
        const devices = TestSoundCheck.makeCallDevices()
        t.tab.devices = devices
        const call = talk("74951112233")
        tryCompare(t.tab, "state", "call")
        compare(devices.rowCount(), 0, "the devices are listed when the popup opens")
        click(t.tab, "devicesButton")
        const popup = child(t.tab, "audioDevicePopup")
        tryVerify(() => popup.opened)
        compare(devices.rowCount(), 4)
        let headset = null
        tryVerify(() => (headset = findChild(popup.contentItem, "audioDevice_1")) !== null)
        compare(headset.text, "Гарнитура")
        verify(!headset.checked)
        verify(child(popup.contentItem, "audioDevice_0").checked)
        mouseClick(headset)
        compare(TestSoundCheck.chosen(2), "Гарнитура")
        tryVerify(() => {
            const row = findChild(popup.contentItem, "audioDevice_1")
            return row !== null && row.checked
        })
        verify(!child(popup.contentItem, "audioDevice_0").checked)
        // The switch writes its one key at once.
        const autoConnect = child(popup.contentItem, "autoConnectSwitch")
        const before = ProfileSettings.Sound.AutoConnectDevice
        compare(autoConnect.checked, before)
        mouseClick(autoConnect)
        compare(ProfileSettings.Sound.AutoConnectDevice, !before)
        compare(autoConnect.checked, !before)
        // The popup goes with the call.
        TestPhone.setState(call, CallState.Disconnected)
        tryVerify(() => !popup.visible)
    }

    function test_theFlipDialogFlipsToTheChosenTarget() {
        const t = makeTab()
        const targets = createTemporaryObject(flipComponent, testCase)
        t.tab.flipTargets = targets
        compare(targets.rowCount(), 0)
        // A call can move to another device once it is talking.
        const call = TestPhone.ring("74951112233")
        tryCompare(t.tab, "state", "call")
        verify(!child(t.tab, "flipButton").enabled)
        TestPhone.setState(call, CallState.Connected)
        tryVerify(() => child(t.tab, "flipButton").enabled)
        click(t.tab, "flipButton")
        const dialog = child(t.tab, "flipDialog")
        tryVerify(() => dialog.opened)
        compare(targets.rowCount(), 3, "the targets are read when the dialog opens")
        const confirm = child(dialog, "flipConfirm")
        verify(!confirm.enabled)
        let phone = null
        tryVerify(() => (phone = findChild(dialog.contentItem, "flipTarget_2")) !== null)
        mouseClick(phone)
        verify(confirm.enabled)
        mouseClick(confirm)
        compare(targets.flipped, ["+7 916 123-45-67"])
    }

    function test_theCardInFrontIsTheCallListsFocus() {
        const t = makeCallsTab()
        compare(t.calls.isCallcardFocused, false)
        const id = talk("74951112233")
        tryCompare(t.tab, "state", "call")
        compare(t.calls.isCallcardFocused, true)
        compare(t.calls.currentCallId, id)
    }

    function test_everyCallControlHasAnAccessibleName_data() {
        return [
            { tag: "floatingHide" }, { tag: "floatingMute" }, { tag: "floatingCamera" },
            { tag: "floatingHold" }, { tag: "floatingAnswerVideo" }, { tag: "floatingAnswer" },
            { tag: "floatingDrop" }, { tag: "floatingClose" }, { tag: "floatingName" }
        ]
    }
    function test_everyCallControlHasAnAccessibleName(data) {
        const t = makeCallsTab()
        TestPhone.ring("74951112233", "Анна Смирнова")
        const control = child(floatingWindow(t.tab, 0).contentItem, data.tag)
        verify(control.Accessible.name !== "", data.tag)
    }
}
