import QtQuick
import QtTest
import Solvek.Dialer
import Kavro.Theme
import Kavro.Utils
import Solvek.Core
import Solvek.Demo
import Demo.Calls

// The call card's own layout and lines, over a call handler of the test phone's calls.
TestCase {
    id: testCase

    name: "CallCard"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: handlerComponent

        CallHandler {}
    }

    Component {
        id: interactionsComponent

        DemoInteractions {}
    }

    // Outlive every card of the tests: a card reads its lists until it is gone. The real
    // lists over the demo's address book.
    DemoContactPhones {
        id: pickerNumbers
    }

    DemoPersonalContacts {
        id: personalContacts
    }

    Component {
        id: cardComponent

        CallCard {
            width: testCase.width
            height: testCase.height
        }
    }

    function cleanup() {
        TestPhone.endAll()
    }

    // A card over the phone's one call, made once the last test's calls have left it.
    function cardOver(makeCall) {
        tryVerify(() => TestPhone.registered)
        tryCompare(TestPhone, "callCount", 0)
        const handler = createTemporaryObject(handlerComponent, testCase)
        const call = makeCall()
        tryVerify(() => handler.callId !== "")
        const interactions = createTemporaryObject(interactionsComponent, testCase)
        const card = createTemporaryObject(cardComponent, testCase,
            { handler: handler, interactions: interactions, pickerNumbers: pickerNumbers,
              personalContacts: personalContacts })
        // Clicked where a person sees it: once it is laid out and drawn.
        waitForRendering(card)
        return { card: card, handler: handler, interactions: interactions, call: call }
    }

    // A talking call from a caller the address book knows (with the contact id) or not.
    function makeCard(known, contactId) {
        return cardOver(() => {
            const call = known ? TestPhone.ring("+7 495 111-22-33", "Анна Смирнова", contactId || "")
                               : TestPhone.ring("+7 495 111-22-33")
            TestPhone.setState(call, CallState.Connected)
            return call
        })
    }

    function test_callerNumberGoesToAContact_data() {
        return [
            { tag: "new contact", row: "", request: "new contact +7 495 111-22-33" },
            { tag: "personal contact", row: "addToContactRow_0",
              request: "add +7 495 111-22-33 to p-eva" },
        ]
    }

    // An unknown caller's number is given to a new contact or to a chosen personal contact,
    // found by the search of the personal contacts.
    function test_callerNumberGoesToAContact(data) {
        const t = makeCard(false)
        const button = findChild(t.card, "addToContactButton")
        verify(button.visible)
        mouseClick(button)
        const dialog = findChild(t.card, "addToContactDialog")
        tryVerify(() => dialog.opened)
        const search = findChild(dialog.contentItem, "addToContactSearch")
        const list = findChild(dialog.contentItem, "addToContactList")
        tryCompare(list, "count", 2)
        tryVerify(() => search.activeFocus)
        // Eve's number holds what is typed, the company's does not.
        keyClick(Qt.Key_9)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_3)
        tryCompare(list, "count", 1)
        if (data.row === "") {
            mouseClick(findChild(dialog.contentItem, "addToNewContact"))
        } else {
            // The filtered list makes its rows after the keys: look for the row again each time.
            let row = null
            tryVerify(() => (row = findChild(dialog.contentItem, data.row)) !== null && row.visible)
            compare(row.Accessible.name, "Ева Егорова")
            mouseClick(row)
        }
        tryVerify(() => !dialog.visible)
        compare(t.interactions.requests, [data.request])
        // Closing leaves the list unfiltered for the next time.
        tryCompare(list, "count", 2)
    }

    // A known person's avatar takes the colour the chat list gives them.
    function test_avatarTakesThePersonsColour() {
        let t = makeCard(true)
        compare(findChild(t.card, "callAvatar").color, Theme.colors.accentPositive)
        t.card.destroy()
        TestPhone.endAll()
        t = makeCard(true, "p-2")
        compare(findChild(t.card, "callAvatar").color,
            Utils.getAvatarColor("p-2", AppSettings.IsDarkTheme))
    }

    // A caller the address book knows has a contact already.
    function test_knownCallerOffersNoContact() {
        const t = makeCard(true)
        verify(!findChild(t.card, "addToContactButton").visible)
    }

    // A quality the engine has not measured is no quality: the line waits for a value.
    function test_qualityShowsOnlyAMeasuredValue() {
        const t = makeCard()
        const quality = findChild(t.card, "callQuality")
        verify(quality)
        verify(!quality.visible)
        TestPhone.setQuality(t.call, 61)
        verify(quality.visible)
        compare(quality.text, "Качество: 61%")
    }

    function test_numberFieldHasRoomToType_data() {
        return [ { tag: "transfer", button: "transferButton" },
                 { tag: "conference", button: "conferenceButton" } ]
    }

    // The field and its buttons stay inside the card, the field wide enough for a number.
    function test_numberFieldHasRoomToType(data) {
        const t = makeCard()
        mouseClick(findChild(t.card, data.button))
        const field = findChild(t.card, "targetField")
        tryVerify(() => field.visible)
        const area = field.parent
        waitForItemPolished(area)
        waitForRendering(t.card)
        verify(field.width > 150, "the field is " + field.width + " px wide")
        for (const name of ["targetField", "pickContactButton", "blindTransferButton",
                            "attendedTransferButton", "addMemberButton"]) {
            const item = findChild(t.card, name)
            if (!item.visible)
                continue
            const right = item.mapToItem(area, item.width, 0).x
            verify(right <= area.width + 0.5, name + " ends at " + right + " of " + area.width)
        }
    }

    function test_endedCallStaysUntilClosed_data() {
        return [ { tag: "unknown number", refused: 404,
                   last: "Вызываемый абонент не зарегистрирован в сети", kept: true },
                 { tag: "busy", refused: 486, last: "Вызываемый абонент занят", kept: true },
                 { tag: "plain end", hungUp: true, last: "Вызов завершен", kept: false },
                 { tag: "gone while ending", droppedHere: true, kept: false } ]
    }

    // A call that ends for a reason leaves who and why on the card until the user closes it.
    // A call that ends for a reason leaves who and why on the card until the user closes it.
    function test_endedCallStaysUntilClosed(data) {
        const t = placedCard("74951112233")
        if (data.refused) {
            verify(TestPhone.farEndRefuses(data.refused))
        } else if (data.hungUp) {
            verify(TestPhone.farEndAnswers())
            tryVerify(() => t.handler.isConnected)
            verify(TestPhone.farEndHangsUp())
        } else {
            mouseClick(findChild(t.card, "hangupButton"))
        }
        // The handler lets the call go soon after.
        tryCompare(t.handler, "callId", "")
        const ended = findChild(t.card, "endedCall")
        compare(ended.visible, data.kept)
        compare(t.card.showsEndedCall, data.kept)
        if (!data.kept)
            return
        compare(findChild(t.card, "endedCallStatus").text, data.last)
        compare(findChild(t.card, "endedCallName").text, "74951112233")
        mouseClick(findChild(t.card, "closeEndedCallButton"))
        verify(!ended.visible)
        verify(!t.card.showsEndedCall)
    }

    // A card over a call the user placed to the number, still ringing at the far end.
    function placedCard(number) {
        return cardOver(() => {
            TestPhone.place(number)
            return ""
        })
    }

    // A new call replaces what is left of the last one.
    // A new call replaces what is left of the last one.
    function test_newCallClearsTheEndedOne() {
        const t = placedCard("74951112233")
        verify(TestPhone.farEndRefuses(486))
        tryVerify(() => t.card.showsEndedCall)
        tryCompare(TestPhone, "callCount", 0)
        TestPhone.place("74957654321")
        tryVerify(() => t.handler.callId !== "")
        verify(!t.card.showsEndedCall)
        verify(!findChild(t.card, "endedCall").visible)
    }
}
