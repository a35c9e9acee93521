import QtQuick
import QtTest
import Solvek.Contacts.Components

// The call-back order dialog the call history and the contact card share: both numbers are
// needed before the order can go.
TestCase {
    id: testCase

    name: "CallLogCallback"
    when: windowShown
    width: 800
    height: 600
    visible: true

    Component {
        id: dialogComponent

        CallbackDialog {}
    }

    function test_theOrderNeedsBothNumbers_data() {
        return [
            { tag: "both", own: "+7 (916) 000-11-22", other: "74951112233", enabled: true },
            { tag: "no own number", own: "", other: "74951112233", enabled: false },
            { tag: "no other party", own: "+79160001122", other: "  ", enabled: false },
        ]
    }

    function test_theOrderNeedsBothNumbers(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.openWith(data.own, data.other)
        tryVerify(() => dialog.opened)
        const order = findChild(dialog.contentItem, "callbackAccept")
        verify(order)
        compare(order.enabled, data.enabled)
    }
}
