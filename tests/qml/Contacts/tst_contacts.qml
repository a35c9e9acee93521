import QtQuick
import QtTest
import Solvek.Contacts

TestCase {
    id: testCase

    name: "Contacts"
    when: windowShown
    width: 900
    height: 700
    visible: true

    Component {
        id: cardComponent

        ContactCard {
            width: 600
            height: 600
        }
    }

    Component {
        id: formComponent

        EditContactCard {
            width: 600
            height: 600
        }
    }

    Component {
        id: tabComponent

        ContactTab {
            width: testCase.width
            height: testCase.height
        }
    }

    // What the form writes, in order, with the clone flag of each write.
    Component {
        id: editorComponent

        QtObject {
            property var writes: []

            function setName(value, clone) { writes.push(["name", value, clone]) }
            function setCompany(value, clone) { writes.push(["company", value, clone]) }
            function setPosition(value, clone) { writes.push(["position", value, clone]) }
            function clearNumbers(clone) { writes.push(["clear", "", clone]) }
            function addContactNumber(type, value, comment, clone) {
                writes.push(["phone" + type, value, clone])
            }
            function addEmail(value, comment, clone) { writes.push(["email", value, clone]) }
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function click(item, name) {
        const control = child(item, name)
        for (let holder = control.parent; holder; holder = holder.parent)
            verify(waitForItemPolished(holder), name)
        mouseClick(control)
    }

    function test_cardOffersWhatTheContactAllows() {
        const card = createTemporaryObject(cardComponent, testCase, {
            name: "Боб Иванов",
            contactType: 0,
            internalNumber: "102",
            account: "bob",
            chatAvailable: true,
            phoneNumbers: [{ number: "+79001234567", type: "Мобильный" }]
        })
        const calls = signalSpy.createObject(testCase, { target: card, signalName: "call" })
        const chats = signalSpy.createObject(testCase, { target: card, signalName: "chat" })
        compare(child(card, "cardName").text, "Боб Иванов")
        verify(child(card, "cardChat").visible)
        verify(child(card, "cardVideo").visible)
        verify(!child(card, "cardEdit").visible)
        verify(!child(card, "cardDelete").visible)
        click(card, "cardCall")
        compare(calls.signalArguments[0][0], "102")
        click(card, "cardChat")
        compare(chats.count, 1)
        // A listed number calls itself.
        click(card, "cardNumber_+79001234567")
        compare(calls.signalArguments[1][0], "+79001234567")
        calls.destroy()
        chats.destroy()
    }

    function test_cardOfPersonalContactWithoutNumbers() {
        const card = createTemporaryObject(cardComponent, testCase, {
            name: "Кэрол", contactType: 1, editAvailable: true, deleteAvailable: true
        })
        verify(!child(card, "cardCall").enabled)
        verify(!child(card, "cardChat").visible)
        verify(!child(card, "cardVideo").visible)
        verify(child(card, "cardFavorite").visible)
        verify(child(card, "cardDelete").visible)
        compare(child(card, "cardFavorite").Accessible.name, "Добавить в избранное")
    }

    function test_formWritesWhatWasTyped() {
        const form = createTemporaryObject(formComponent, testCase)
        const editor = createTemporaryObject(editorComponent, testCase)
        form.load({ name: "Дэйв", phone: "" })
        child(form, "contactPhoneField").text = " 89001112233 "
        child(form, "contactEmailField").text = "dave@example.org"
        form.apply(editor, true)
        compare(editor.writes, [
            ["name", "Дэйв", true], ["company", "", true], ["position", "", true],
            ["clear", "", true], ["phone2", "89001112233", true],
            ["email", "dave@example.org", true]
        ])
        compare(form.nameText, "Дэйв")
    }

    function test_emptyBookAndSearch() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const empty = child(tab, "contactListEmpty")
        compare(child(tab, "contactList").count, 0)
        verify(empty.visible)
        compare(empty.text, "Нет контактов")
        child(tab, "contactSearchField").text = "bdfy"
        compare(empty.text, "Не найдено")
        // Without a personal book nothing is created and the form stays closed.
        tab.startCreate(false)
        verify(!tab.editing)
        verify(!child(tab, "saveContactButton").visible)
        // The directory is offered only with its rights.
        verify(!child(tab, "addExternalContact").enabled)
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
