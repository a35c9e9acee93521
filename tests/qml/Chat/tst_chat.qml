import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Chat.Pages
import Kavro.Utils
import Solvek.Conversations
import Solvek.Demo

// The chats tab without a chat session (its empty state and create menu), the join bar over
// a list of fixed rows, and the chat's context menu with its questions.
TestCase {
    id: testCase

    name: "Chat"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: tabComponent

        ChatTab {
            width: testCase.width
            height: testCase.height
        }
    }

    Component {
        id: menuComponent

        ConversationContextMenu {}
    }

    // Rows read by name as the chat list's proxy answers them; joining is only asked for here,
    // the test plays the service's answer.
    Component {
        id: rowsComponent

        ListModel {
            signal joinRequested(string account)

            function data(at, role) {
                return at ? at[role] : undefined
            }
            function getConversationIndex(account) {
                for (let row = 0; row < count; ++row) {
                    if (get(row).identifier === account)
                        return row
                }
                return -1
            }
            function setCurrentConversation(account) {}
            function setScrollPosition(account, id, shift) {}
            function joinPublicConversation(account) {
                joinRequested(account)
            }
            property int participants: 2
            // A person's chat is asked for; the test plays the service making it.
            signal chatAsked(string contactId)
            function createChatWithContact(contactId) {
                chatAsked(contactId)
                return true
            }
            // The main list's ConversationListModel, for the forward dialog.
            property var sourceModel: null
            // The open chat over these rows, as the main list hands out its own.
            property OpenChat openChat: null
            Component.onCompleted: openChat = openChatComponent.createObject(this, { rows: this })
            // A chat the client asked to open, as the main list announces it once listed.
            property string openRequest: ""
            function takeOpenRequest() {
                const account = openRequest
                openRequest = ""
                return account
            }
            // The main list's requests to the page.
            signal openVideoLink(string link)
            signal showSharedFilesAndLinks(string account)
            signal callRequested(string account)
            signal historyDeleted(string account)
            function getNumberParticipantsInConversation(account) {
                return participants
            }
            function makeCall(account) {
                callRequested(account)
            }
            function deleteHistory(account) {
                historyDeleted(account)
            }
        }
    }

    Component {
        id: openChatComponent

        OpenChat {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase,
            { target: target, signalName: signalName })
    }

    function test_anEmptyListOffersToCreateAChat() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const empty = child(tab, "chatListEmpty")
        tryVerify(() => empty.visible)
        compare(child(tab, "chatList").count, 0)
        verify(!child(tab, "chatInput").visible)
        const newChat = spy(tab, "newChat")
        const button = child(tab, "chatListCreateButton")
        waitForItemPolished(button)
        mouseClick(button)
        const menu = child(tab, "newChatMenu")
        tryVerify(() => menu.opened)
        const item = child(menu, "newChatItem")
        compare(item.text, "Новый чат")
        compare(child(menu, "newChannelItem").text, "Новый канал")
        item.triggered()
        compare(newChat.count, 1)
    }

    function test_theHeaderButtonsNameThemselves() {
        const tab = createTemporaryObject(tabComponent, testCase)
        compare(child(tab, "createChatButton").Accessible.name, "Создать чат")
        // Nothing open: no call, video call or menu in the header.
        verify(!child(tab, "chatCallButton").visible)
        verify(!child(tab, "chatMenuButton").visible)
    }

    function test_menuEntriesFollowTheChat() {
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.callAvailable = false
        menu.pinAvailable = true
        menu.isPinned = true
        menu.isMuted = false
        menu.smsNumbers = ["79001234567"]
        menu.popup(testCase, 10, 10)
        tryVerify(() => menu.opened)
        verify(!child(menu, "chatMenuCall").visible)
        compare(child(menu, "chatMenuPin").text, "Открепить")
        compare(child(menu, "chatMenuMute").text, "Отключить уведомления")
        verify(child(menu, "chatMenuMute").visible)
        verify(child(menu, "chatMenuSendSms").visible)
        const pinned = spy(menu, "setPinned")
        child(menu, "chatMenuPin").triggered()
        compare(pinned.count, 1)
        compare(pinned.signalArguments[0][0], false)
        menu.close()
    }

    // One number has an entry of its own; several come in a submenu, each with its kind.
    function test_smsAndFaxNumbers_data() {
        const one = ["79001234567"]
        const two = ["79001234567", "79007654321"]
        return [
            { tag: "one SMS number", kind: "sms", numbers: one },
            { tag: "two SMS numbers", kind: "sms", numbers: two },
            { tag: "one fax number", kind: "fax", numbers: one },
            { tag: "two fax numbers", kind: "fax", numbers: two }
        ]
    }

    function test_smsAndFaxNumbers(data) {
        const menu = createTemporaryObject(menuComponent, testCase)
        const sms = data.kind === "sms"
        menu[sms ? "smsNumbers" : "faxNumbers"] = data.numbers
        menu[sms ? "smsNumberTypes" : "faxNumberTypes"] = ["Мобильный", "Рабочий"]
        menu.popup(testCase, 10, 10)
        tryVerify(() => menu.opened)
        const several = data.numbers.length > 1
        const plain = child(menu, sms ? "chatMenuSendSms" : "chatMenuSendFax")
        const sub = child(menu, sms ? "chatMenuSmsNumbers" : "chatMenuFaxNumbers")
        let holder = null
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).subMenu === sub)
                holder = menu.itemAt(i)
        }
        verify(holder)
        compare(plain.visible, !several)
        compare(holder.visible, several)
        compare(sub.count, several ? data.numbers.length : 0)
        const sent = spy(menu, sms ? "sendSms" : "sendFax")
        if (several) {
            const last = sub.itemAt(1)
            compare(last.kind, "Рабочий")
            verify(last.text.endsWith(" (Рабочий)"), last.text)
            last.triggered()
        } else {
            plain.triggered()
        }
        compare(sent.count, 1)
        compare(sent.signalArguments[0][0], data.numbers[data.numbers.length - 1])
        menu.close()
    }

    function test_historyQuestionNamesTheContact() {
        const menu = createTemporaryObject(menuComponent, testCase)
        const deleted = spy(menu, "deleteHistory")
        menu.deleteHistoryContactName = "Алиса"
        menu.deleteConversationHistory()
        const dialog = menu.confirmation
        tryVerify(() => dialog.opened)
        compare(dialog.question, "Удалить историю общения c «Алиса»?")
        compare(deleted.count, 0)
        const accept = child(dialog.contentItem, "chatConfirmAccept")
        compare(accept.text, "Удалить")
        accept.clicked()
        compare(deleted.count, 1)
        verify(!dialog.visible)
        menu.deleteHistoryContactName = ""
        menu.deleteConversationHistory()
        compare(dialog.question, "Удалить историю общения?")
        child(dialog.contentItem, "chatConfirmCancel").clicked()
        compare(deleted.count, 1)
    }

    function test_newChatAndChannelOpenTheWizard() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.newChat()
        compare(tab.contentState, "create")
        compare(tab.subtitle, "Новый чат")
        const picker = child(tab, "addEmployeesPage")
        compare(picker.title, "Добавить участников")
        const next = child(picker, "addEmployeesNext")
        compare(next.text, "Далее")
        verify(!next.enabled)
        compare(child(picker, "addEmployeesSearch").Accessible.name, "Поиск")
        mouseClick(child(picker, "addEmployeesBack"))
        compare(tab.contentState, "messages")

        // A channel: its settings first, then its subscribers.
        tab.newChannel()
        const settings = child(tab, "createChatPage")
        verify(settings.isChannel)
        child(settings, "createChatTitle").text = "Новости"
        mouseClick(child(settings, "createChatNext"))
        const wizard = child(tab, "chatWizard")
        tryVerify(() => !wizard.busy && wizard.currentItem.objectName === "addEmployeesPage")
        const subscribers = wizard.currentItem
        compare(child(subscribers, "addEmployeesNext").text, "Создать")
        mouseClick(child(subscribers, "addEmployeesBack"))
        tryVerify(() => !wizard.busy && wizard.currentItem === settings)
        mouseClick(child(settings, "createChatBack"))
        compare(tab.contentState, "messages")
    }

    function test_infoAndEditPagesOpenFromTheHeader() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-none"
        tab.contentState = "info"
        const info = child(tab, "chatInfoLoader")
        tryVerify(() => info.item !== null)
        compare(info.item.accountId, "c-none")
        compare(tab.subtitle, "О чате")
        const back = child(tab, "chatBackButton")
        verify(back.visible)
        compare(back.Accessible.name, "Назад")
        // The edit button follows the chat's right to edit, which a missing chat lacks.
        verify(!child(tab, "chatEditButton").visible)
        verify(!child(tab, "chatCallButton").visible)
        tab.contentState = "edit"
        const edit = child(tab, "chatEditLoader")
        tryVerify(() => edit.item !== null)
        compare(tab.subtitle, "Изменить чат")
        compare(edit.item.accountId, "c-none")
        mouseClick(back)
        compare(tab.contentState, "info")
        mouseClick(back)
        compare(tab.contentState, "messages")
        verify(!back.visible)
    }

    // Only a person's chat offers to make a contact of its number, never a group's or a
    // channel's, whatever the row says of its number.
    function test_newContactOnlyForAPersonsChat_data() {
        return [
            { tag: "person", chatType: 0, isGroup: false, isChannel: false, offered: true },
            { tag: "group", chatType: 1, isGroup: true, isChannel: false, offered: false },
            { tag: "channel", chatType: 2, isGroup: false, isChannel: true, offered: false }
        ]
    }

    function test_newContactOnlyForAPersonsChat(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        const rows = createTemporaryObject(rowsComponent, testCase)
        rows.append({ identifier: "c-row", topic: "Чат", chatType: data.chatType,
                      isGroup: data.isGroup, isChannel: data.isChannel, isJoinAvailable: false,
                      returnAvailable: false, addContactAvailable: true })
        tab.ownList = rows
        tab.openMenu(0, tab, false)
        const menu = child(tab, "conversationContextMenu")
        tryVerify(() => menu.opened)
        compare(child(menu, "chatMenuNewContact").visible, data.offered)
        menu.close()
        tryVerify(() => !menu.visible)
    }

    // A public chat the user only looks at offers to join it; once the list reports the chat
    // joined, the bar goes and the open chat stays.
    function test_joinBarGoesOnceJoined_data() {
        return [
            { tag: "channel", isChannel: true, chatType: 2, text: "Подписаться" },
            { tag: "group", isChannel: false, chatType: 1, text: "Присоединиться" }
        ]
    }

    function test_joinBarGoesOnceJoined(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        const rows = createTemporaryObject(rowsComponent, testCase)
        rows.append({ identifier: "c-team", topic: "Команда", chatType: 1, isChannel: false,
                      isJoinAvailable: false, returnAvailable: false })
        rows.append({ identifier: "c-open", topic: "Открытый", chatType: data.chatType,
                      isChannel: data.isChannel, isJoinAvailable: true, returnAvailable: false })
        tab.ownList = rows
        tab.accountId = "c-open"
        const bar = child(tab, "chatReturnBar")
        const join = child(tab, "chatJoinButton")
        tryVerify(() => bar.visible)
        verify(join.visible)
        verify(!child(tab, "chatReturnButton").visible)
        compare(join.text, data.text)
        compare(join.Accessible.name, data.text)

        const asked = spy(rows, "joinRequested")
        waitForItemPolished(join)
        mouseClick(join)
        compare(asked.count, 1)
        compare(asked.signalArguments[0][0], "c-open")
        // Only the service's answer removes the bar; another row's change does not.
        rows.setProperty(0, "topic", "Команда 2")
        verify(bar.visible)
        rows.setProperty(1, "isJoinAvailable", false)
        tryVerify(() => !bar.visible)
        verify(!join.visible)
        compare(tab.accountId, "c-open")
    }

    function chatRows(extra) {
        const rows = createTemporaryObject(rowsComponent, testCase)
        const row = { identifier: "c-team", topic: "Команда", chatType: 1, isChannel: false,
                      isJoinAvailable: false, returnAvailable: false, deleteAvailable: false,
                      callAvailable: true, chatAvailable: true,
                      deleteHistoryContactName: "" }
        for (const key in extra)
            row[key] = extra[key]
        rows.append(row)
        return rows
    }

    // The open chat stays named, callable and with its menu while a folder without it is
    // shown, and follows its row there; it empties once the main list has it no more.
    function test_openChatOutsideTheFolderShown() {
        const tab = createTemporaryObject(tabComponent, testCase, { messageView: null })
        const main = chatRows({})
        tab.ownList = main
        tab.accountId = "c-team"
        tab.conversationModel = createTemporaryObject(rowsComponent, testCase)
        compare(tab.accountId, "c-team")
        compare(tab.subtitle, "Команда")
        const call = child(tab, "chatCallButton")
        verify(call.visible)
        const menuButton = child(tab, "chatMenuButton")
        verify(menuButton.visible)
        waitForItemPolished(menuButton)
        mouseClick(menuButton)
        const menu = child(tab, "conversationContextMenu")
        tryVerify(() => menu.opened)
        compare(menu.identifier, "c-team")
        menu.close()
        tryVerify(() => !menu.visible)
        main.setProperty(0, "topic", "Команда 2")
        compare(tab.subtitle, "Команда 2")
        compare(child(tab, "chatOpenTitle").text, "Команда 2")
        main.remove(0)
        compare(tab.subtitle, "")
        verify(!call.visible)
    }

    // A folder relays none of the main list's requests: the page hears them from the main
    // list also while a folder is the list shown.
    function test_mainListRequestsWhileAFolderIsShown() {
        const tab = createTemporaryObject(tabComponent, testCase, { messageView: null })
        const main = chatRows({})
        const folder = chatRows({})
        tab.ownList = main
        tab.conversationModel = folder
        const opened = spy(tab, "openVideoLink")
        folder.openVideoLink("https://meet.invalid/j/folder")
        main.openVideoLink("https://meet.invalid/j/main")
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], "https://meet.invalid/j/main")
        main.showSharedFilesAndLinks("c-team")
        const files = child(tab, "sharedFilesDialog")
        tryVerify(() => files.visible)
        compare(files.accountId, "c-team")
        files.close()
    }

    // A new chat with a person opens once the service has made it, also when no chat was open
    // (as after the support row); a chat the list already has opens at once.
    function test_newPersonsChatOpens() {
        const tab = createTemporaryObject(tabComponent, testCase, { messageView: null })
        const rows = chatRows({ contactId: "c-team" })
        tab.ownList = rows
        const asked = spy(rows, "chatAsked")
        verify(tab.createSingleChat("id-carol"))
        compare(asked.count, 1)
        compare(tab.accountId, "")
        rows.insert(0, { identifier: "p-carol", topic: "Carol", chatType: 0, isChannel: false,
                         isJoinAvailable: false, returnAvailable: false, deleteAvailable: false,
                         callAvailable: true, chatAvailable: true, deleteHistoryContactName: "",
                         contactId: "id-carol" })
        tryCompare(tab, "accountId", "p-carol")

        tab.accountId = "c-team"
        verify(tab.createSingleChat("id-carol"))
        compare(tab.accountId, "p-carol")
        compare(tab.pendingContact, "")
    }

    // A chat asked for from elsewhere (a contact's "Сообщение") opens once the main list
    // announces it, also when the request came before the page; the page takes it, so that
    // it opens once; a chat row coming later to a request opens then.
    function test_requestedChatOpens() {
        const tab = createTemporaryObject(tabComponent, testCase, { messageView: null })
        const rows = chatRows({})
        rows.openRequest = "c-team"
        tab.ownList = rows
        tryCompare(tab, "accountId", "c-team")
        compare(rows.openRequest, "")
        compare(tab.contentState, "messages")
        compare(child(tab, "chatList").currentIndex, 0)

        tab.contentState = "info"
        rows.insert(0, { identifier: "p-bob", topic: "Bob", chatType: 0, isChannel: false,
                         isJoinAvailable: false, returnAvailable: false, deleteAvailable: false,
                         callAvailable: true, chatAvailable: true, deleteHistoryContactName: "" })
        rows.openRequest = "p-bob"
        tryCompare(tab, "accountId", "p-bob")
        compare(tab.contentState, "messages")
        compare(rows.openRequest, "")
        tryCompare(child(tab, "chatList"), "currentIndex", 0)
    }

    // The open chat's message view over alice's project chat, its messages loaded.
    function openProjectView(tab) {
        // The view's list is signed in before it opens the chat, as the client's is.
        tab.accountId = "c-team"
        const view = child(tab, "conversationView")
        const model = view.messages
        verify(SignedInMessages.attach(model))
        tab.accountId = "c-project"
        tryVerify(() => !model.busy && model.count >= 4, 10000)
        tryCompare(tab, "openView", view)
        return view
    }

    // A call record offered from the call history is sent to the chat chosen in the forward
    // dialog (the open view's list sends it: see the message list's own tests); closing the
    // dialog without a choice forgets it.
    function test_callRecordForward() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const rows = chatRows({})
        rows.append({ identifier: "c-project", topic: "Проект", chatType: 1, isChannel: false,
                      isJoinAvailable: false, returnAvailable: false, deleteAvailable: false,
                      callAvailable: true, chatAvailable: true, deleteHistoryContactName: "" })
        tab.ownList = rows
        const view = openProjectView(tab)
        tab.accountId = "c-team"
        compare(view.conversationId, "c-team")
        const dialog = child(tab, "forwardMessageDialog")
        view.messages.forwardRecord("rec-1")
        tryVerify(() => dialog.opened)
        compare(child(dialog, "forwardDialogTitle").text, "Отправить запись разговора")
        compare(tab.forwardRecordSid, "rec-1")
        dialog.forwardMessagesToConversation("c-project")
        compare(tab.forwardRecordSid, "")
        compare(tab.accountId, "c-project")
        compare(tab.openView, view)
        compare(view.messages.conversationAccount, "c-project")
        dialog.close()
        tryVerify(() => !dialog.visible)

        view.messages.forwardRecord("rec-2")
        tryVerify(() => dialog.opened)
        compare(tab.forwardRecordSid, "rec-2")
        dialog.close()
        tryVerify(() => !dialog.visible)
        compare(tab.forwardRecordSid, "")
        compare(tab.accountId, "c-project")
        // Messages forwarded later have their own title again.
        tab.openForwardDialog(null)
        tryVerify(() => dialog.opened)
        compare(child(dialog, "forwardDialogTitle").text, "Переслать сообщение")
        dialog.close()
        tryVerify(() => !dialog.visible)
    }

    // A call to a chat of more than eight is asked first; the question's button calls anyway.
    function test_groupCallAsksAboveEight_data() {
        return [
            { tag: "eight", participants: 8, asked: false },
            { tag: "nine", participants: 9, asked: true }
        ]
    }

    function test_groupCallAsksAboveEight(data) {
        const tab = createTemporaryObject(tabComponent, testCase, { messageView: null })
        const rows = chatRows({})
        rows.participants = data.participants
        tab.ownList = rows
        tab.accountId = "c-team"
        const calls = spy(rows, "callRequested")
        const button = child(tab, "chatCallButton")
        tryVerify(() => button.visible)
        button.clicked()
        const dialog = child(tab, "groupCallLimitDialog")
        compare(dialog.opened || dialog.visible, data.asked)
        compare(calls.count, data.asked ? 0 : 1)
        if (!data.asked)
            return
        tryVerify(() => dialog.opened)
        verify(dialog.question.indexOf("9") >= 0, dialog.question)
        child(dialog.contentItem, "chatConfirmAccept").clicked()
        compare(calls.count, 1)
        compare(calls.signalArguments[0][0], "c-team")
    }

    // A chat that cannot be written to any more offers "УДАЛИТЬ" instead of the input; it asks
    // the history question first.
    function test_deleteBarAsksFirst() {
        const tab = createTemporaryObject(tabComponent, testCase, { messageView: null })
        const rows = chatRows({ chatAvailable: false, deleteAvailable: true,
                                deleteHistoryContactName: "Команда" })
        tab.ownList = rows
        tab.accountId = "c-team"
        const remove = child(tab, "chatDeleteButton")
        tryVerify(() => remove.visible)
        compare(remove.text, "УДАЛИТЬ")
        verify(!child(tab, "chatReturnButton").visible)
        verify(!child(tab, "chatInput").visible)
        const deleted = spy(rows, "historyDeleted")
        waitForItemPolished(remove)
        mouseClick(remove)
        const dialog = child(tab, "conversationContextMenu").confirmation
        tryVerify(() => dialog.opened)
        compare(dialog.question, "Удалить историю общения c «Команда»?")
        compare(deleted.count, 0)
        child(dialog.contentItem, "chatConfirmAccept").clicked()
        compare(deleted.count, 1)
        compare(deleted.signalArguments[0][0], "c-team")
    }

    // While messages are picked the header counts them, and its chat buttons give way to the
    // one that ends the picking.
    function test_selectionHeader() {
        const tab = createTemporaryObject(tabComponent, testCase)
        const chats = chatRows({})
        chats.append({ identifier: "c-project", topic: "Проект", chatType: 1, isChannel: false,
                      isJoinAvailable: false, returnAvailable: false, deleteAvailable: false,
                      callAvailable: true, chatAvailable: true, deleteHistoryContactName: "" })
        tab.ownList = chats
        const view = openProjectView(tab)
        const model = view.messages
        const list = view.messageList
        const selectable = r => model.data(model.get(r), "menuSelect") === true
        const rows = []
        for (let r = 0; r < list.count && rows.length < 3; ++r) {
            if (selectable(r))
                rows.push(r)
        }
        compare(rows.length, 3)
        const id = r => String(model.data(model.get(r), "identifier"))
        model.activateSelection(id(rows[0]), rows[0])
        model.storeSelection(id(rows[1]), rows[1], true)
        model.storeSelection(id(rows[2]), rows[2], true)
        compare(model.countOfSelectedMessages, 3)
        compare(tab.subtitle, "Выбрано сообщений: 3")
        verify(!child(tab, "chatCallButton").visible)
        verify(!child(tab, "chatMenuButton").visible)
        const clear = child(tab, "chatClearSelectionButton")
        verify(clear.visible)
        compare(clear.Accessible.name, "Отменить выделение")
        clear.clicked()
        compare(model.selectionMode, Utils.Inactive)
        compare(model.countOfSelectedMessages, 0)
        compare(tab.subtitle, "Проект")
        verify(child(tab, "chatCallButton").visible)
        verify(!clear.visible)
    }
}
