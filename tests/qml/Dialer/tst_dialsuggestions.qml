import QtQuick
import QtTest
import Solvek.Dialer
import Solvek.Demo

// The dial state's suggestions and outgoing line, and the call card's contact picker.
TestCase {
    id: testCase

    name: "DialSuggestions"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: listsComponent

        FakeDialerLists {}
    }

    Component {
        id: tabComponent

        DialerTab {
            width: testCase.width
            height: testCase.height
        }
    }

    function cleanup() {
        TestPhone.endAll()
    }

    // The tab's own handler and gateway on the test phone, once the last test's calls have
    // left it; the lists hold the demo's people.
    function makeTab() {
        tryVerify(() => TestPhone.registered)
        tryCompare(TestPhone, "callCount", 0)
        const lists = createTemporaryObject(listsComponent, testCase)
        const tab = createTemporaryObject(tabComponent, testCase, {
            suggestions: lists.suggestions, outgoingLines: lists.lines,
            pickerNumbers: lists.pickerNumbers })
        return { tab: tab, handler: tab.call, lists: lists }
    }

    // A call from the number, talking on the card; its id.
    function talk(t) {
        const id = TestPhone.ring("74951112233")
        TestPhone.setState(id, CallState.Connected)
        tryVerify(() => t.handler.isConnected)
        return id
    }

    // What the pages asked of the call, after its arrival.
    function asked(id) {
        return TestPhone.operations(id).filter(operation => operation !== "Activate")
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // A delegate of a list, once the list has made it.
    function row(item, name) {
        tryVerify(() => findChild(item, name) !== null, 5000, name)
        return findChild(item, name)
    }

    function click(item, name) {
        const control = child(item, name)
        for (let holder = control.parent; holder; holder = holder.parent)
            verify(waitForItemPolished(holder), name)
        mouseClick(control)
    }

    function test_aSuggestionFillsTheNumberAndCalls() {
        const t = makeTab()
        const field = child(t.tab, "numberField")
        const popup = child(t.tab, "numberSuggestions")
        verify(!popup.visible)
        field.forceActiveFocus()
        keyClick(Qt.Key_9)
        keyClick(Qt.Key_1)
        compare(t.lists.suggestions.filters, ["9", "91"])
        tryVerify(() => popup.visible)
        const suggestion = row(popup.contentItem, "suggestion_1")
        compare(suggestion.Accessible.name, "Борис Петров 79167654321")
        // The typed digits are marked in the number, and the row shows the contact's presence.
        const number = child(suggestion, "suggestionNumber")
        verify(number.text.indexOf(">91<") >= 0, number.text)
        compare(child(suggestion, "suggestionAvatar").status, 1)
        mouseClick(suggestion)
        compare(field.text, "79167654321")
        verify(!popup.visible)
        click(t.tab, "callButton")
        tryCompare(t.tab, "state", "call")
        compare(TestPhone.lastPlacedTo(), "<sip:79167654321@pbx.kavro.net>")
        TestPhone.endAll()
        tryCompare(t.tab, "state", "dial")

        // Typing again offers the list again; an emptied field hides it.
        field.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        tryVerify(() => popup.visible)
        field.text = "  "
        verify(!popup.visible)
    }

    // The list lives in the window's overlay: it must not outlast the page, the keyboard
    // leaving the field, Escape or a press elsewhere.
    function test_theSuggestionsGoWithThePageAndTheKeyboard() {
        const t = makeTab()
        const field = child(t.tab, "numberField")
        const popup = child(t.tab, "numberSuggestions")
        field.forceActiveFocus()
        keyClick(Qt.Key_9)
        tryVerify(() => popup.visible)

        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup.visible)
        keyClick(Qt.Key_1)
        tryVerify(() => popup.visible)

        t.tab.visible = false
        tryVerify(() => !popup.visible)
        t.tab.visible = true
        tryVerify(() => popup.visible)

        child(t.tab, "callButton").forceActiveFocus()
        tryVerify(() => !popup.visible)
        field.forceActiveFocus()
        tryVerify(() => popup.visible)

        // A press outside the field and the list closes it; the field brings it back.
        mousePress(testCase, testCase.width - 2, testCase.height - 2)
        mouseRelease(testCase, testCase.width - 2, testCase.height - 2)
        tryVerify(() => !popup.visible)
        verify(!popup.visible)
        keyClick(Qt.Key_2)
        tryVerify(() => popup.visible)
    }

    function test_theOutgoingLineIsPickedFromItsPopup() {
        const t = makeTab()
        const lines = t.lists.lines
        const button = child(t.tab, "outgoingLineButton")
        // Shown formatted, picked and compared as stored.
        compare(button.text, "Ваш исходящий номер: +7 495 100-00-00")
        click(t.tab, "outgoingLineButton")
        const popup = child(t.tab, "outgoingLinePopup")
        tryVerify(() => popup.opened)
        const search = child(popup.contentItem, "outgoingLineSearch")
        search.text = "812"
        compare(lines.filters, ["812"])
        verify(!child(popup.contentItem, "noOutgoingLine").visible)
        search.text = ""
        verify(row(popup.contentItem, "outgoingLine_74951000000").checked)
        mouseClick(row(popup.contentItem, "outgoingLine_78121000000"))
        compare(lines.outgoingNumber, "78121000000")
        tryVerify(() => !popup.visible)

        click(t.tab, "outgoingLineButton")
        tryVerify(() => popup.opened)
        mouseClick(child(popup.contentItem, "noOutgoingLine"))
        compare(lines.outgoingNumber, "")
        compare(button.text, "Ваш исходящий номер не указан")

        // A running switch disables the choices; changing is off, so is the button.
        lines.outgoingLineChangePending = true
        click(t.tab, "outgoingLineButton")
        tryVerify(() => popup.opened)
        verify(!child(popup.contentItem, "outgoingLineList").enabled)
        verify(child(popup.contentItem, "outgoingLineBusy").visible)
        popup.close()
        lines.outgoingLinesChangeEnabled = false
        verify(!button.enabled)
    }

    function test_thePickerTransfersToOneNumber() {
        const t = makeTab()
        const numbers = t.lists.pickerNumbers
        const call = talk(t)
        click(t.tab, "transferButton")
        click(t.tab, "pickContactButton")
        const dialog = child(t.tab, "contactPickerDialog")
        tryVerify(() => dialog.opened)
        verify(numbers.singleSelection)
        compare(numbers.requests, ["exclude ", "employees"])
        mouseClick(row(dialog.contentItem, "pickerRow_1"))
        mouseClick(row(dialog.contentItem, "pickerRow_2"))
        compare(numbers.selectedNumbers, ["79167654321"])
        mouseClick(child(dialog.footer, "pickerConfirm"))
        tryVerify(() => !dialog.visible)
        compare(child(t.tab, "targetField").text, "79167654321")
        verify(numbers.requests.indexOf("clear") >= 0)
        click(t.tab, "blindTransferButton")
        compare(asked(call), ["BlindTransfer(79167654321)"])
    }

    function test_thePickerAddsSeveralMembers() {
        const t = makeTab()
        const numbers = t.lists.pickerNumbers
        const call = talk(t)
        click(t.tab, "conferenceButton")
        click(t.tab, "pickContactButton")
        const dialog = child(t.tab, "contactPickerDialog")
        tryVerify(() => dialog.opened)
        verify(!numbers.singleSelection)
        mouseClick(child(dialog.contentItem, "pickerPersonalTab"))
        mouseClick(child(dialog.contentItem, "pickerEmployeesTab"))
        const search = child(dialog.contentItem, "pickerSearch")
        search.text = "бор"
        mouseClick(row(dialog.contentItem, "pickerRow_0"))
        mouseClick(row(dialog.contentItem, "pickerRow_1"))
        numbers.selectedNumbersByHand = ["102", "555"]
        mouseClick(child(dialog.footer, "pickerConfirm"))
        tryVerify(() => !dialog.visible)
        compare(asked(call), ["AddToConference(101,102,555)"])
        verify(numbers.requests.indexOf("personal") >= 0)
        verify(numbers.requests.indexOf("filter бор") >= 0)
    }

    // Rows as the address book's: the search marked in name and number, remote markup shown
    // as text, the picture with the presence dot.
    function test_thePickerRowsMarkTheSearch() {
        const t = makeTab()
        talk(t)
        click(t.tab, "transferButton")
        click(t.tab, "pickContactButton")
        const dialog = child(t.tab, "contactPickerDialog")
        tryVerify(() => dialog.opened)
        child(dialog.contentItem, "pickerSearch").text = "1"
        const ann = row(dialog.contentItem, "pickerRow_0")
        const name = child(ann, "pickerName").text
        verify(name.indexOf("&lt;b&gt;") >= 0, name)
        verify(name.indexOf("<b>") < 0, name)
        compare(child(ann, "pickerName").Accessible.name, "Анна <b>Смирнова</b>")
        const number = child(ann, "pickerNumber").text
        verify(/<span[^>]*>1<\/span>01/.test(number), number)
        const avatar = child(row(dialog.contentItem, "pickerRow_2"), "pickerAvatar")
        compare(avatar.status, 1)
        verify(avatar.showStatus)
        dialog.close()
    }

    function test_thePickerTakesTypedNumbers_data() {
        return [
            { tag: "conference", button: "conferenceButton", typed: ["555", "777", "555"],
              removed: "777", requests: ["AddToConference(101,555)"] },
            { tag: "transfer", button: "transferButton", typed: ["555", "777"], removed: "",
              target: "777" }
        ]
    }

    // Typed numbers join the marked rows; a transfer keeps only the last one typed.
    function test_thePickerTakesTypedNumbers(data) {
        const t = makeTab()
        const numbers = t.lists.pickerNumbers
        const call = talk(t)
        click(t.tab, data.button)
        click(t.tab, "pickContactButton")
        const dialog = child(t.tab, "contactPickerDialog")
        tryVerify(() => dialog.opened)
        mouseClick(row(dialog.contentItem, "pickerRow_0"))
        const field = child(dialog.contentItem, "pickerTypedNumber")
        for (const number of data.typed) {
            field.text = " " + number + " "
            mouseClick(child(dialog.contentItem, "pickerAddTypedNumber"))
            compare(field.text, "")
        }
        verify(!child(dialog.contentItem, "pickerAddTypedNumber").enabled)
        if (data.removed !== "") {
            compare(numbers.selectedNumbersByHand, ["555", "777"])
            mouseClick(child(dialog.contentItem, "pickerTypedNumber_1"))
        }
        mouseClick(child(dialog.footer, "pickerConfirm"))
        tryVerify(() => !dialog.visible)
        if (data.tag === "transfer")
            compare(child(t.tab, "targetField").text, data.target)
        else
            compare(asked(call), data.requests)
    }

    function test_everyPickerControlHasAnAccessibleName_data() {
        return [
            { tag: "numberField" }, { tag: "callButton" }, { tag: "outgoingLineButton" },
            { tag: "pickContactButton" }
        ]
    }
    function test_everyPickerControlHasAnAccessibleName(data) {
        const t = makeTab()
        verify(child(t.tab, data.tag).Accessible.name !== "", data.tag)
    }
}
