import QtQuick
import QtTest
import Kavro.Glue
import Solvek.Contacts.Components
import Solvek.Contacts.Pages
import Solvek.Demo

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
        id: numberComponent

        ContactNumber {
            width: 400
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

    Component {
        id: dialogComponent

        ContactConfirmActionDialog {}
    }

    // The list the filter reads and writes the profile's settings through.
    Component {
        id: filterListComponent

        AddressBookProxyModel {}
    }

    Component {
        id: filterComponent

        ContactFilterMenu {}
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
        failOnWarning(/Polish loop/)
        const card = createTemporaryObject(cardComponent, testCase, {
            name: "Боб Иванов",
            position: "Инженер",
            company: "Рога и копыта",
            contactType: 0,
            internalNumber: "102",
            account: "bob",
            chatAvailable: true,
            smsAvailable: true,
            phoneNumbers: [{ number: "+79001234567", type: "Мобильный" }]
        })
        const calls = signalSpy.createObject(testCase, { target: card, signalName: "call" })
        const chats = signalSpy.createObject(testCase, { target: card, signalName: "chat" })
        const sms = signalSpy.createObject(testCase, { target: card, signalName: "sms" })
        compare(child(card, "cardName").text, "Боб Иванов")
        // The texts beside the avatar stand line under line, the buttons under them, the
        // numbers under the buttons, each of one line's height.
        const name = child(card, "cardName")
        const below = (upper, lower) => lower.mapToItem(card, 0, 0).y
            - upper.mapToItem(card, 0, upper.height).y
        const position = child(card, "cardPosition")
        tryVerify(() => below(name, position) >= 0 && below(name, position) < 12)
        // The header is as tall as the avatar (88) while its texts fit beside it.
        verify(child(card, "cardCall").mapToItem(card, 0, 0).y - name.mapToItem(card, 0, 0).y
            <= 88 + 24)
        const internal = child(card, "cardNumber_102")
        verify(below(child(card, "cardCall"), internal) <= 24)
        verify(internal.height < 40, internal.height)
        verify(child(card, "cardCall").height >= child(card, "cardCall").implicitHeight)
        verify(child(card, "cardChat").enabled)
        verify(child(card, "cardVideo").enabled)
        verify(!child(card, "cardMenu").visible)
        // The internal number goes first, even beside phone numbers.
        click(card, "cardCall")
        compare(calls.signalArguments[0][0], "102")
        click(card, "cardChat")
        compare(chats.count, 1)
        // One phone number: SMS goes to it without a menu.
        click(card, "cardSms")
        compare(sms.signalArguments[0][0], "+79001234567")
        // A listed number offers its call button while the pointer is over it.
        const row = child(card, "cardNumber_+79001234567")
        mouseMove(row, 10, 10)
        tryVerify(() => child(card, "cardNumberCall_+79001234567").visible)
        click(card, "cardNumberCall_+79001234567")
        compare(calls.signalArguments[1][0], "+79001234567")
        calls.destroy()
        chats.destroy()
        sms.destroy()
    }

    // Every row shades under the pointer; the card's menus do not outlive a change of tab.
    function test_cardRowsShadeAndMenusCloseOnTabChange() {
        const card = createTemporaryObject(cardComponent, testCase, {
            name: "Дэн", contactType: 1, smsAvailable: true,
            phoneNumbers: [{ number: "+79001234567", type: "Мобильный" },
                { number: "+79007654321", type: "Рабочий" }],
            emails: [{ number: "dan@example.org", comment: "" }]
        })
        mouseMove(child(card, "cardNumber_dan@example.org"), 10, 10)
        tryVerify(() => child(card, "cardNumberHover_dan@example.org").visible)

        click(card, "cardCall")
        const callMenu = child(card, "cardCallMenu")
        tryVerify(() => callMenu.opened)
        UiGlue.tabChanged(0, true)
        tryVerify(() => !callMenu.visible)

        const row = child(card, "cardNumber_+79001234567")
        mouseMove(row, 10, 10)
        tryVerify(() => child(card, "cardNumberMenu_+79001234567").visible)
        click(card, "cardNumberMenu_+79001234567")
        const numberMenu = child(row, "cardNumberActions")
        tryVerify(() => numberMenu.opened)
        waitForRendering(card)
        verify(numberMenu.opened, "opened before the change of tab")
        UiGlue.tabChanged(0, true)
        tryVerify(() => !numberMenu.visible)
    }

    function test_cardSharedFilesRow_data() {
        return [
            { tag: "chat with sms", conversation: true, sms: true, shown: true },
            { tag: "chat without sms", conversation: true, sms: false, shown: false },
            { tag: "no chat", conversation: false, sms: true, shown: false },
        ]
    }

    // The row of the chat's files and links opens their dialog for the contact's chat.
    function test_cardSharedFilesRow(data) {
        const card = createTemporaryObject(cardComponent, testCase, {
            name: "Боб", contactType: 0, account: "bob", hasConversation: data.conversation,
            smsAvailable: data.sms
        })
        const row = child(card, "cardSharedFiles")
        compare(row.visible, data.shown)
        if (!data.shown)
            return
        compare(row.Accessible.name, "Общие файлы и ссылки")
        click(card, "cardSharedFiles")
        const dialog = child(card, "sharedFilesDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.accountId, "bob")
        dialog.close()
        tryVerify(() => !dialog.visible)
    }

    function test_cardOfPersonalContactWithoutNumbers() {
        const card = createTemporaryObject(cardComponent, testCase, {
            name: "Кэрол", contactType: 1, hasEdit: true, hasDelete: true
        })
        verify(!child(card, "cardCall").enabled)
        verify(!child(card, "cardVideo").enabled)
        verify(!child(card, "cardSms").enabled)
        verify(!child(card, "cardCallback").enabled)
        verify(child(card, "cardFavorite").visible)
        verify(child(card, "cardMenu").visible)
        compare(child(card, "cardFavorite").Accessible.name, "Добавить в избранное")
        compare(card.previewAvatarKind, "personal")
        card.avatarId = "personal/k-1"
        compare(card.previewAvatarToken, "k-1")
    }

    function test_cardLinks_data() {
        return [
            { tag: "site without scheme", site: true, text: "example.org",
              target: "http://example.org" },
            { tag: "https site", site: true, text: "https://example.org/a",
              target: "https://example.org/a" },
            { tag: "other scheme", site: true, text: "javascript:alert(1)", target: "" },
            { tag: "file", site: true, text: "file:///etc/passwd", target: "" },
            { tag: "e-mail", site: false, text: "a b@x.org?cc=c",
              target: "mailto:a%20b%40x.org%3Fcc%3Dc" }
        ]
    }

    function test_cardLinks(data) {
        const number = createTemporaryObject(numberComponent, testCase, {
            number: data.text, site: data.site, email: !data.site
        })
        compare(number.linkTarget(), data.target)
    }

    function test_formRowsGrowAndShrink() {
        const form = createTemporaryObject(formComponent, testCase)
        compare(form.getPhoneNumbers(), [])
        const first = child(form, "phoneNumberField_0")
        first.forceActiveFocus()
        first.text = "89001112233"
        // Typing into the last row adds an empty one; a personal contact's default is Work.
        verify(findChild(form, "phoneNumberField_1"))
        compare(form.getPhoneNumbers(), [[1, "89001112233", ""]])
        child(form, "phoneNumberField_1").text = "84951112233"
        verify(findChild(form, "phoneNumberField_2"))
        // Emptying a row other than the last drops the spare empty row at the end.
        child(form, "phoneNumberField_0").text = ""
        tryVerify(() => !findChild(form, "phoneNumberField_2"))
        compare(form.getPhoneNumbers(), [[1, "84951112233", ""]])
    }

    function test_formLimitsByKind_data() {
        return [
            { tag: "personal e-mails", external: false, kind: "email", max: 5 },
            { tag: "external e-mails", external: true, kind: "email", max: 10 },
            { tag: "personal SIP ids", external: false, kind: "sip", max: 5 },
            { tag: "phones", external: true, kind: "phone", max: 10 }
        ]
    }

    function test_formLimitsByKind(data) {
        const form = createTemporaryObject(formComponent, testCase)
        form.isExternalContact = data.external
        form.clear(true)
        // One entry more than the form takes.
        const texts = []
        for (let n = 0; n <= data.max; ++n)
            texts.push("8900000000" + n)
        if (data.kind === "sip") {
            form.setSipNumbers(texts)
            compare(form.getSipNumbers().length, data.max)
            verify(!form.addSipNumber("8900"))
        } else if (data.kind === "phone") {
            form.setPhoneNumbers(texts.map(text => ({ number: text })))
            compare(form.getPhoneNumbers().length, data.max)
            verify(!form.addPhoneNumber({ number: "8900" }))
        } else {
            form.setEmailNumbers(texts.map(text => ({ number: text + "@x.org" })))
            compare(form.getEmailNumbers().length, data.max)
        }
    }

    function test_formReadsItsFieldsAndClears() {
        const form = createTemporaryObject(formComponent, testCase)
        form.isExternalContact = true
        form.setPhoneNumbers([{ number: "+7495", type: "Факс", comment: "office" },
            { number: "+7916" }])
        form.setEmailNumbers([{ number: "a@x.org", comment: "work" }])
        // An external contact's first type is Home; a Fax row keeps Fax here.
        compare(form.getPhoneNumbers(), [[6, "+7495", "office"], [0, "+7916", ""]])
        compare(form.getEmailNumbers(), [["a@x.org", "work"]])
        form.setBirthday(new Date(1990, 4, 17))
        verify(form.hasBirthday)
        // The calendar is made when first opened, showing the chosen day, and its day cells
        // take their values without a warning each.
        failOnWarning(/internal context/)
        child(form, "contactBirthdayField").calendarClicked()
        const calendar = form.calendar
        tryVerify(() => calendar.opened)
        compare(calendar.selectedDate.getFullYear(), 1990)
        calendar.close()
        form.clear(false)
        verify(!form.hasBirthday)
        compare(form.getPhoneNumbers(), [])
        verify(!findChild(form, "phoneNumberField_0"))
    }

    function test_mainWindowLoadsThePageByAddress() {
        // The address the main window's loader uses.
        const component = Qt.createComponent("qrc:/qml/Solvek/Contacts/Pages/ContactTab.qml")
        compare(component.status, Component.Ready, component.errorString())
        const tab = createTemporaryObject(component, testCase)
        verify(child(tab, "contactList"))
    }

    function test_emptyBookAndSearch() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const empty = child(tab, "contactListEmpty")
        compare(child(tab, "contactList").count, 0)
        verify(empty.visible)
        compare(child(tab, "contactListEmptyTitle").text, "Нет контактов")
        verify(child(tab, "contactListSelectAll").visible)
        child(tab, "contactSearchField").text = "bdfy"
        compare(child(tab, "contactListEmptyTitle").text, "Не найдено")
        verify(!child(tab, "contactListSelectAll").visible)
        // Without a personal book nothing is created and the form stays closed.
        tab.createNewContact(true)
        verify(!tab.editing)
        verify(!child(tab, "saveContactButton").visible)
        // The directory is offered only with its rights.
        verify(!child(tab, "addExternalContact").enabled)
    }

    function sortedTypes(list) {
        return Array.from(list.shownContactTypes).sort((a, b) => a - b)
    }

    function test_filterWritesWhatIsTicked() {
        const list = createTemporaryObject(filterListComponent, testCase)
        list.setShownContactTypes([3, 0, 1])
        list.setShownSources(["all"])
        const typeWrites = signalSpy.createObject(testCase,
            { target: list, signalName: "shownContactTypesChanged" })
        const sourceWrites = signalSpy.createObject(testCase,
            { target: list, signalName: "shownSourcesChanged" })
        const menu = createTemporaryObject(filterComponent, testCase, {
            contacts: list, externalSources: ["vpbx", "amo"]
        })
        menu.open()
        tryVerify(() => menu.opened)
        verify(child(menu.contentItem, "filterAll").checked)
        verify(child(menu.contentItem, "filterSource_amo").visible)
        verify(!child(menu.contentItem, "filterSource_google").visible)
        // A source shows its mark; a contact type none.
        tryCompare(child(child(menu.contentItem, "filterSource_amo"), "sourceImage"), "status",
                   Image.Ready)
        verify(!child(child(menu.contentItem, "filterEmployees"), "sourceImage").visible)
        // A source ticked off writes the others by name, never "all".
        mouseClick(child(menu.contentItem, "filterSource_amo"))
        compare(list.shownSources, ["vpbx"])
        verify(!child(menu.contentItem, "filterAll").checked)
        mouseClick(child(menu.contentItem, "filterSource_amo"))
        compare(list.shownSources, ["vpbx", "amo"])
        verify(child(menu.contentItem, "filterAll").checked)
        // "Все контакты" off writes two empty lists; on, every type and "all".
        mouseClick(child(menu.contentItem, "filterAll"))
        compare(list.shownContactTypes, [])
        compare(list.shownSources, [])
        verify(!child(menu.contentItem, "filterEmployees").checked)
        mouseClick(child(menu.contentItem, "filterAll"))
        // The settings keep the types in an order of their own.
        compare(sortedTypes(list), [0, 1, 3])
        compare(list.shownSources, ["all"])
        verify(child(menu.contentItem, "filterPersonal").checked)
        mouseClick(child(menu.contentItem, "filterEmployees"))
        compare(sortedTypes(list), [1, 3])
        // A change made elsewhere is followed without writing.
        const typesWritten = typeWrites.count
        const sourcesWritten = sourceWrites.count
        list.setShownContactTypes([0])
        verify(child(menu.contentItem, "filterEmployees").checked)
        verify(!child(menu.contentItem, "filterFavorites").checked)
        compare(typeWrites.count, typesWritten + 1)
        compare(sourceWrites.count, sourcesWritten)
        compare(list.shownContactTypes, [0])
        // The other pages' tests find the settings as they were.
        list.setShownContactTypes([3, 0, 1])
        list.setShownSources(["all"])
    }

    function test_confirmationAnswersOnlyByItsButtons() {
        const dialog = createTemporaryObject(dialogComponent, testCase, {
            dialogType: ContactConfirmActionDialog.Delete, checkBoxTitle: "Удалить всю историю?"
        })
        const accepted = signalSpy.createObject(testCase, { target: dialog, signalName: "accept" })
        dialog.open()
        tryVerify(() => dialog.opened)
        mouseClick(child(dialog.contentItem, "confirmCheckBox"))
        mouseClick(child(dialog.contentItem, "confirmAccept"))
        compare(accepted.signalArguments[0][0], true)
        tryVerify(() => !dialog.visible)
        dialog.open()
        tryVerify(() => dialog.opened)
        dialog.close()
        compare(accepted.count, 1)
        accepted.destroy()
    }

    function test_directoryContactShownBesideTheList() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const list = child(tab, "contactList")
        DemoContacts.bind(tab.contacts)
        tryVerify(() => list.currentIndex >= 0)
        DemoContacts.showDirectoryContact(tab.contacts)
        // The card stands for the directory contact; no row is current.
        verify(tab.contacts.hasAddedExternalContact)
        compare(list.currentIndex, -1)
        compare(child(tab, "cardName").text, "Fedor Frolov")
        compare(tab.subtitle, "Клиент")
        verify(!child(tab, "cardFavorite").visible)
        verify(!child(tab, "cardVideo").enabled)
        verify(child(tab, "cardNumber_+79160000006").visible)
        verify(child(tab, "cardNumber_fedor@frolov.example").visible)
        // Two numbers: calling asks which one.
        click(tab, "cardCall")
        tryVerify(() => child(tab, "cardCallMenu").opened)
        child(tab, "cardCallMenu").close()
        tryVerify(() => !child(tab, "cardCallMenu").visible)
        // The list's growth does not take the card away from it.
        tab.contacts.setShownContactTypes([3, 0])
        compare(list.currentIndex, -1)
        verify(tab.contacts.hasAddedExternalContact)
        // Pressing a row spreads the press from the pointer over its background.
        const bobRow = child(tab, "contactRow_e-bob")
        const ripple = child(bobRow, "contactRowRipple")
        mousePress(bobRow, 20, 10)
        verify(ripple.running)
        mouseRelease(bobRow, 20, 10)
        // Choosing a row lets it go.
        tab.tryToChangeIndex(tab.contacts.getIndexById("e-bob"))
        verify(!tab.contacts.hasAddedExternalContact)
        compare(child(tab, "cardName").text, "Bob Baker")
    }

    Component {
        id: avatarComponent

        AvatarEditor {}
    }

    function test_avatarEditorFramesAndRefuses() {
        const editor = createTemporaryObject(avatarComponent, testCase)
        const failed = signalSpy.createObject(testCase, { target: editor, signalName: "failed" })
        verify(!child(editor, "avatarEditorRemove").visible)
        compare(child(editor, "avatarEditorChoose").Accessible.name, "Выбрать фото")
        // A picture is framed before it is used; only files on this computer are taken.
        editor.frame("qrc:/qml/Solvek/Contacts/Components/icons/filter.svg")
        const dialog = child(editor, "avatarCropDialog")
        tryVerify(() => dialog.opened)
        tryVerify(() => child(dialog.contentItem, "avatarCropAccept").enabled)
        mouseClick(child(dialog.contentItem, "avatarCropAccept"))
        tryCompare(failed, "count", 1)
        compare(failed.signalArguments[0][0], "Файл изображения не найден.")
        compare(String(editor.avatarPath), "")
        // A file that is no picture is refused as soon as it is framed.
        editor.frame("file:///nonexistent/picture.png")
        tryCompare(failed, "count", 2)
        verify(!dialog.visible)
        // A picture is removed by its button.
        editor.avatarPath = "file:///tmp/avatar.png"
        verify(child(editor, "avatarEditorRemove").visible)
        mouseClick(child(editor, "avatarEditorRemove"))
        compare(String(editor.avatarPath), "")
        failed.destroy()
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
