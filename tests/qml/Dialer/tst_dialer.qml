import QtQuick
import QtTest
import Solvek.Dialer

TestCase {
    id: testCase

    name: "Dialer"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: handlerComponent

        FakeCallHandler {}
    }

    Component {
        id: interactionsComponent

        FakeInteractions {}
    }

    Component {
        id: balanceComponent

        QtObject {
            property bool balanceViewAvailable: true
            property bool balanceReplenishAvailable: true
            property string balance: "1 234.50"
            property string currency: "₽"
            property int replenished: 0

            function replenishAccount() { replenished++ }
        }
    }

    Component {
        id: tabComponent

        DialerTab {
            width: testCase.width
            height: testCase.height
        }
    }

    function makeTab() {
        const handler = createTemporaryObject(handlerComponent, testCase)
        const interactions = createTemporaryObject(interactionsComponent, testCase)
        const balance = createTemporaryObject(balanceComponent, testCase)
        const tab = createTemporaryObject(tabComponent, testCase,
            { handler: handler, interactions: interactions, balance: balance })
        return { tab: tab, handler: handler, interactions: interactions, balance: balance }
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

    function test_theDialPadTypesAndCalls() {
        const t = makeTab()
        click(t.tab, "dialKey1")
        click(t.tab, "dialKey0")
        click(t.tab, "dialKey2")
        compare(child(t.tab, "numberField").text, "102")
        click(t.tab, "callButton")
        compare(t.interactions.requests, ["call 102 false false"])
    }

    function test_theCallCardShowsTheCallAndActsOnIt() {
        const t = makeTab()
        t.handler.callId = "c1"
        compare(t.tab.state, "call")
        verify(child(t.tab, "callCard").visible)
        verify(!child(t.tab, "dialPage").visible)
        compare(child(t.tab, "callName").text, "Анна Смирнова")
        compare(child(t.tab, "callStatus").text, "Набор")

        t.handler.isConnected = true
        t.handler.transferAvailable = true
        t.handler.statusText = "00:12"
        click(t.tab, "dtmfButton")
        verify(child(t.tab, "dtmfPad").visible)
        click(t.tab, "dtmfKey5")
        click(t.tab, "holdButton")
        click(t.tab, "muteButton")
        click(t.tab, "hangupButton")
        compare(t.handler.commands, ["dtmf 5", "hold", "hangup"])
        verify(t.handler.muted)

        t.handler.callId = ""
        t.handler.callFinished()
        compare(t.tab.state, "dial")
    }

    function test_aRoomAsksForItsCode() {
        const t = makeTab()
        t.handler.callId = "c1"
        t.handler.isConnected = true
        verify(!child(t.tab, "dtmfPad").visible)
        t.handler.showDtmf()
        verify(child(t.tab, "dtmfPad").visible)
    }

    function test_transfers() {
        const t = makeTab()
        t.handler.callId = "c1"
        t.handler.isConnected = true
        t.handler.transferAvailable = true
        click(t.tab, "transferButton")
        const target = child(t.tab, "targetField")
        verify(target.visible)
        target.text = "103"
        click(t.tab, "attendedTransferButton")
        compare(t.handler.commands, ["attended 103"])

        t.handler.isTransferring = true
        t.handler.transferCallName = "Борис"
        t.handler.transferCallStatus = "00:20, Удержание"
        verify(!child(t.tab, "transferButton").visible)
        verify(child(t.tab, "transferCall").visible)
        click(t.tab, "completeTransferButton")
        compare(t.handler.commands, ["attended 103", "complete"])

        t.handler.isTransferring = false
        click(t.tab, "transferButton")
        child(t.tab, "targetField").text = "104"
        click(t.tab, "blindTransferButton")
        compare(t.interactions.requests, ["blind 104"])
    }

    function test_ringingAnswersAndAutoDial() {
        const t = makeTab()
        t.handler.callId = "c1"
        t.handler.acceptCallAvailable = true
        t.handler.acceptCallEnabled = true
        click(t.tab, "answerButton")
        t.handler.acceptCallAvailable = false
        t.handler.autodialAvailable = true
        click(t.tab, "autoDialCheck")
        t.handler.addMemberAvailable = true
        click(t.tab, "conferenceButton")
        child(t.tab, "targetField").text = "105"
        click(t.tab, "addMemberButton")
        compare(t.handler.commands, ["pickup", "autodial true"])
        compare(t.interactions.requests, ["conference 105"])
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
            { tag: "topUpButton" }
        ]
    }
    function test_everyControlHasAnAccessibleName(data) {
        const t = makeTab()
        const control = child(t.tab, data.tag)
        verify(control.Accessible.name !== "", data.tag)
    }
}
