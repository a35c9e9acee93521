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
            { tag: "sip address", own: "+79160001122", other: "bob@example.com", enabled: true },
            { tag: "words", own: "+79160001122", other: "bob smith", enabled: false },
            { tag: "letters in own", own: "+7916abc", other: "74951112233", enabled: false },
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

    // The other party is typed as a phone number or a SIP address: what can be neither is
    // refused as it is typed.
    function test_theOtherPartyIsAPhoneOrSipAddress() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.openWith("+79160001122", "")
        tryVerify(() => dialog.opened)
        const other = findChild(dialog.contentItem, "callbackOtherNumber")
        other.forceActiveFocus()
        for (const key of "+7 (495) 111")
            keyClick(key)
        compare(other.text, "+7 (495) 111")
        keyClick("x")
        compare(other.text, "+7 (495) 111")
        verify(findChild(dialog.contentItem, "callbackAccept").enabled)
    }

    function test_dialogTexts_data() {
        return [
            { tag: "order", name: "callbackAccept", text: "Заказать звонок" },
            { tag: "cancel", name: "callbackCancel", text: "Отмена" },
        ]
    }

    // The dialog's own words, which the end-to-end scenarios also find it by.
    function test_dialogTexts(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.openWith("", "")
        tryVerify(() => dialog.opened)
        compare(findChild(dialog.contentItem, data.name).text, data.text)
        compare(findChild(dialog.contentItem, "callbackTitle").text, "Обратный звонок")
    }
}
