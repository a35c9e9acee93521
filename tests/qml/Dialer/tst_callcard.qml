import QtQuick
import QtTest
import Solvek.Dialer

// The call card's own layout and lines, over a fake handler.
TestCase {
    id: testCase

    name: "CallCard"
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
        id: numbersComponent

        ListModel {}
    }

    Component {
        id: cardComponent

        CallCard {
            width: testCase.width
            height: testCase.height
        }
    }

    function makeCard() {
        const handler = createTemporaryObject(handlerComponent, testCase,
            { callId: "c1", isConnected: true, transferAvailable: true, addMemberAvailable: true })
        const interactions = createTemporaryObject(interactionsComponent, testCase)
        const numbers = createTemporaryObject(numbersComponent, testCase)
        const card = createTemporaryObject(cardComponent, testCase,
            { handler: handler, interactions: interactions, pickerNumbers: numbers })
        return { card: card, handler: handler }
    }

    // A quality the engine has not measured is no quality: the line waits for a value.
    function test_qualityShowsOnlyAMeasuredValue() {
        const t = makeCard()
        const quality = findChild(t.card, "callQuality")
        verify(quality)
        verify(!quality.visible)
        t.handler.quality = 61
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
}
