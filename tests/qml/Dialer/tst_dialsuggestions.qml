import QtQuick
import QtTest
import Solvek.Dialer
import Solvek.Demo
import Demo.Calls

// The dial state's suggestions and outgoing line, and the call card's contact picker.
TestCase {
    id: testCase

    name: "DialSuggestions"
    when: windowShown
    width: 900
    height: 700
    visible: true

    // The real lists over the demo's address book and alice's signed-in lines.
    Component {
        id: suggestionsComponent

        DemoNumberSearch {}
    }

    Component {
        id: linesComponent

        DemoOutgoingDialLines {}
    }

    Component {
        id: numbersComponent

        DemoContactPhones {}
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
    // left it; the lists hold the demo's people and alice's lines.
    function makeTab() {
        tryVerify(() => TestPhone.registered)
        tryCompare(TestPhone, "callCount", 0)
        verify(DemoChatProfile.signIn())
        const lists = {
            suggestions: createTemporaryObject(suggestionsComponent, testCase),
            lines: createTemporaryObject(linesComponent, testCase),
            pickerNumbers: createTemporaryObject(numbersComponent, testCase)
        }
        const tab = createTemporaryObject(tabComponent, testCase, {
            suggestions: lists.suggestions, outgoingLines: lists.lines,
            pickerNumbers: lists.pickerNumbers })
        return { tab: tab, handler: tab.call, lists: lists }
    }

    // The picker's list once it shows `count` rows.
    function pickerList(dialog, count) {
        const list = child(dialog.contentItem, "pickerList")
        tryCompare(list, "count", count)
        return list
    }

    // The numbers a request names, in order of the number: a selection keeps no order.
    function conferenceNumbers(request) {
        const match = /^AddToConference\((.*)\)$/.exec(request)
        verify(match, request)
        return match[1].split(",").sort()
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
        // The employees first, then the personal contacts, whose numbers hold "91".
        tryVerify(() => popup.visible)
        tryCompare(t.lists.suggestions, "count", 3)
        compare(row(popup.contentItem, "suggestion_0").Accessible.name,
            "Анна Смирнова 79161234567")
        compare(row(popup.contentItem, "suggestion_2").Accessible.name,
            "ООО «Рога и копыта» 74957916100")
        const suggestion = row(popup.contentItem, "suggestion_1")
        compare(suggestion.Accessible.name, "Борис Петров 79161239900")
        // The typed digits are marked in the number; the list knows no presence, so the row
        // shows none (no dot that says "online").
        const number = child(suggestion, "suggestionNumber")
        verify(number.text.indexOf(">91<") >= 0, number.text)
        verify(!child(suggestion, "suggestionAvatar").showStatus)
        mouseClick(suggestion)
        compare(field.text, "79161239900")
        verify(!popup.visible)
        click(t.tab, "callButton")
        tryCompare(t.tab, "state", "call")
        compare(TestPhone.lastPlacedTo(), "<sip:79161239900@pbx.kavro.net>")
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

    // Picked on alice's card: the switch runs on the service, and the line it brought is
    // the one shown.
    function test_theOutgoingLineIsPickedFromItsPopup() {
        const t = makeTab()
        const lines = t.lists.lines
        const button = child(t.tab, "outgoingLineButton")
        // Shown formatted, picked and compared as stored.
        tryCompare(button, "text", "Ваш исходящий номер: +7 495 123-45-67")
        verify(button.enabled)
        click(t.tab, "outgoingLineButton")
        const popup = child(t.tab, "outgoingLinePopup")
        tryVerify(() => popup.opened)
        const list = child(popup.contentItem, "outgoingLineList")
        compare(list.count, 3)
        const search = child(popup.contentItem, "outgoingLineSearch")
        search.text = "916"
        compare(list.count, 1)
        verify(!child(popup.contentItem, "noOutgoingLine").visible)
        search.text = ""
        compare(list.count, 3)
        verify(row(popup.contentItem, "outgoingLine_74951234567").checked)
        mouseClick(row(popup.contentItem, "outgoingLine_79161234567"))
        tryVerify(() => !popup.visible)
        // Nothing else can be switched until the service answers.
        verify(lines.outgoingLineChangePending)
        verify(!button.enabled)
        tryCompare(lines, "outgoingNumber", "79161234567")
        tryVerify(() => button.enabled)
        compare(button.text, "Ваш исходящий номер: +7 916 123-45-67")

        click(t.tab, "outgoingLineButton")
        tryVerify(() => popup.opened)
        mouseClick(child(popup.contentItem, "noOutgoingLine"))
        tryCompare(lines, "outgoingNumber", "")
        compare(button.text, "Ваш исходящий номер не указан")

        // A switch another view started disables the choices of the open popup.
        tryVerify(() => button.enabled)
        click(t.tab, "outgoingLineButton")
        tryVerify(() => popup.opened)
        lines.outgoingNumber = "74951234567"
        verify(!list.enabled)
        verify(child(popup.contentItem, "outgoingLineBusy").visible)
        tryCompare(lines, "outgoingNumber", "74951234567")
        tryVerify(() => list.enabled)
        popup.close()
        // Changing is off, so is the button.
        lines.changeAllowed = false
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
        // The employees' numbers, none left out for a caller the book does not know.
        pickerList(dialog, 5)
        compare(row(dialog.contentItem, "pickerRow_0").Accessible.name, "Анна Смирнова 101")
        compare(row(dialog.contentItem, "pickerRow_1").Accessible.name,
            "Анна Смирнова 79161234567")
        mouseClick(row(dialog.contentItem, "pickerRow_0"))
        mouseClick(row(dialog.contentItem, "pickerRow_1"))
        compare(numbers.selectedNumbers, ["79161234567"])
        // One number at a time: the first row shows itself unmarked again.
        verify(!row(dialog.contentItem, "pickerRow_0").checked)
        verify(row(dialog.contentItem, "pickerRow_1").checked)
        mouseClick(child(dialog.footer, "pickerConfirm"))
        tryVerify(() => !dialog.visible)
        compare(child(t.tab, "targetField").text, "79161234567")
        // Closing unmarks the rows for the next time.
        compare(numbers.selectedNumbers, [])
        click(t.tab, "blindTransferButton")
        compare(asked(call), ["BlindTransfer(79161234567)"])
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
        pickerList(dialog, 5)
        mouseClick(child(dialog.contentItem, "pickerPersonalTab"))
        pickerList(dialog, 2)
        compare(row(dialog.contentItem, "pickerRow_0").Accessible.name, "Ева Егорова 79035550011")
        mouseClick(child(dialog.contentItem, "pickerEmployeesTab"))
        pickerList(dialog, 5)
        const search = child(dialog.contentItem, "pickerSearch")
        search.text = "бор"
        pickerList(dialog, 2)
        mouseClick(row(dialog.contentItem, "pickerRow_0"))
        mouseClick(row(dialog.contentItem, "pickerRow_1"))
        numbers.selectedNumbersByHand = ["102", "555"]
        mouseClick(child(dialog.footer, "pickerConfirm"))
        tryVerify(() => !dialog.visible)
        const requests = asked(call)
        compare(requests.length, 1)
        compare(conferenceNumbers(requests[0]), ["102", "555", "79161239900"])
    }

    // Rows as the address book's: the search marked in name and number, remote markup shown
    // as text, the picture with the presence dot.
    function test_thePickerRowsMarkTheSearch() {
        const t = makeTab()
        talk(t)
        // A name the company's list gives with markup in it.
        t.lists.pickerNumbers.addEmployee("g", "Глеб <b>Смирнов</b>", "104")
        click(t.tab, "transferButton")
        click(t.tab, "pickContactButton")
        const dialog = child(t.tab, "contactPickerDialog")
        tryVerify(() => dialog.opened)
        pickerList(dialog, 6)
        const avatar = child(row(dialog.contentItem, "pickerRow_2"), "pickerAvatar")
        compare(avatar.status, 1)
        verify(avatar.showStatus)
        child(dialog.contentItem, "pickerSearch").text = "10"
        pickerList(dialog, 4)
        const anna = row(dialog.contentItem, "pickerRow_0")
        const number = child(anna, "pickerNumber").text
        verify(/<span[^>]*>10<\/span>1/.test(number), number)
        const gleb = row(dialog.contentItem, "pickerRow_3")
        const name = child(gleb, "pickerName").text
        verify(name.indexOf("&lt;b&gt;") >= 0, name)
        verify(name.indexOf("<b>") < 0, name)
        compare(child(gleb, "pickerName").Accessible.name, "Глеб <b>Смирнов</b>")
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
        pickerList(dialog, 5)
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
