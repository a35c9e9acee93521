import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Chat.Pages
import Solvek.Conversations
import Solvek.Demo

// The chats tab over a main list without a chat session (its empty state and create menu),
// and over alice's chats on the simulated chat service (the bars under the chat, the folders,
// the requests of the list, the calls); the chat's context menu with its questions.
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

    // The main chat list; bound to alice's chats where a test needs them.
    Component {
        id: chatsComponent

        ConversationListProxyModel {}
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

    function cleanupTestCase() {
        // The next files' pages find no chat signed in, as before this one.
        SignedInMessages.signOut()
    }

    // The tab over a main list of its own: alice's chats once they are in it, with `chats`
    // (records for TestChats.addChat) on the service first; none without `signedIn`.
    function makeTab(signedIn, chats, properties) {
        const main = createTemporaryObject(chatsComponent, testCase)
        if (signedIn) {
            verify(TestChats.bind(main))
            for (const chat of chats)
                TestChats.addChat(chat)
            for (const chat of chats) {
                if (!chat.outsider)
                    tryVerify(() => main.getConversationIndex(chat.account) >= 0, 10000,
                              chat.account)
            }
        }
        const made = properties ? properties : {}
        made.mainModel = main
        return createTemporaryObject(tabComponent, testCase, made)
    }

    // A role of the main list's row of the chat.
    function roleOf(tab, account, role) {
        const main = tab.mainModel
        return main.data(main.get(main.getConversationIndex(account)), role)
    }

    // alice's group chat "Команда" with bob, under its own account for each test.
    function team(account) {
        return { account: account, topic: "Команда", members: ["u-bob"] }
    }

    function test_anEmptyListOffersToCreateAChat() {
        const tab = makeTab(false)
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
        const tab = makeTab(false)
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
        const tab = makeTab(false)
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
        const tab = makeTab(false)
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
    // channel's, whatever the row says of its number (the book knows none of these numbers).
    function test_newContactOnlyForAPersonsChat_data() {
        return [
            { tag: "person", offered: true, chat: { account: "s-79001230001", kind: 3,
                                                    number: "79001230001", members: [] } },
            { tag: "group", offered: false, chat: { account: "c-numbered", topic: "Склад",
                                                    number: "79001230002", members: ["u-bob"] } },
            { tag: "channel", offered: false, chat: { account: "c-numbered-news", channel: true,
                                                      topic: "Склад: новости",
                                                      number: "79001230003",
                                                      members: ["u-carol"] } }
        ]
    }

    function test_newContactOnlyForAPersonsChat(data) {
        const tab = makeTab(true, [data.chat])
        tryVerify(() => roleOf(tab, data.chat.account, "addContactAvailable") === true)
        tab.openMenu(tab.rowOf(data.chat.account), tab, false)
        const menu = child(tab, "conversationContextMenu")
        tryVerify(() => menu.opened)
        compare(menu.identifier, data.chat.account)
        compare(child(menu, "chatMenuNewContact").visible, data.offered)
        menu.close()
        tryVerify(() => !menu.visible)
    }

    // A public chat the user only looks at (as found by the search) offers to join it; once
    // the service has the user in it, the bar goes and the open chat stays. Another row's
    // change leaves the bar.
    function test_joinBarGoesOnceJoined_data() {
        return [
            { tag: "channel", isChannel: true, text: "Подписаться" },
            { tag: "group", isChannel: false, text: "Присоединиться" }
        ]
    }

    function test_joinBarGoesOnceJoined(data) {
        const open = "c-open-" + data.tag
        const other = "c-team-join-" + data.tag
        const tab = makeTab(true, [team(other),
                                   { account: open, topic: "Открытый", channel: data.isChannel,
                                     isPublic: true, outsider: true, members: ["u-carol"] }])
        tab.mainModel.createPublicChatLocally(open, TestChats.record(open))
        tryVerify(() => tab.rowOf(open) >= 0)
        tab.accountId = open
        const bar = child(tab, "chatReturnBar")
        const join = child(tab, "chatJoinButton")
        tryVerify(() => bar.visible)
        verify(join.visible)
        verify(!child(tab, "chatReturnButton").visible)
        compare(join.text, data.text)
        compare(join.Accessible.name, data.text)

        TestChats.setTopic(other, "Команда 2")
        tryVerify(() => roleOf(tab, other, "topic") === "Команда 2")
        verify(bar.visible)
        compare(TestChats.aliceRole(open), "")
        waitForItemPolished(join)
        mouseClick(join)
        tryVerify(() => TestChats.aliceRole(open) !== "", 5000)
        tryVerify(() => !bar.visible)
        verify(!join.visible)
        compare(tab.accountId, open)
    }

    // The open chat stays named, callable and with its menu while a folder without it is
    // shown, and follows its row there; it empties once the main list has it no more.
    function test_openChatOutsideTheFolderShown() {
        const tab = makeTab(true, [team("c-outside")], { messageView: null })
        tab.accountId = "c-outside"
        // The channels: a folder without the group.
        tab.conversationModel = TestChats.folder(tab.mainModel, "channels")
        compare(tab.conversationModel.getConversationIndex("c-outside"), -1)
        compare(tab.accountId, "c-outside")
        compare(tab.subtitle, "Команда")
        const call = child(tab, "chatCallButton")
        verify(call.visible)
        const menuButton = child(tab, "chatMenuButton")
        verify(menuButton.visible)
        waitForItemPolished(menuButton)
        mouseClick(menuButton)
        const menu = child(tab, "conversationContextMenu")
        tryVerify(() => menu.opened)
        compare(menu.identifier, "c-outside")
        menu.close()
        tryVerify(() => !menu.visible)
        TestChats.setTopic("c-outside", "Команда 2")
        tryCompare(tab, "subtitle", "Команда 2")
        compare(child(tab, "chatOpenTitle").text, "Команда 2")
        TestChats.removeChat("c-outside")
        tryCompare(tab, "subtitle", "")
        verify(!call.visible)
    }

    // A folder (here the groups, which hold the chat) relays none of the main list's
    // requests: the page hears them from the main list also while a folder is shown.
    function test_mainListRequestsWhileAFolderIsShown() {
        const tab = makeTab(true, [team("c-requests")], { messageView: null })
        const main = tab.mainModel
        const folder = TestChats.folder(main, "groups")
        tab.conversationModel = folder
        tryVerify(() => folder.getConversationIndex("c-requests") >= 0)
        const opened = spy(tab, "openVideoLink")
        main.openVideoLink("https://meet.invalid/j/main")
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], "https://meet.invalid/j/main")
        main.showSharedFilesAndLinks("c-requests")
        const files = child(tab, "sharedFilesDialog")
        tryVerify(() => files.visible)
        compare(files.accountId, "c-requests")
        files.close()
    }

    // A new chat with a person opens once it is made, also when no chat was open (as after the
    // support row); a chat the list already has opens at once.
    function test_newPersonsChatOpens() {
        // Dan: a colleague of the book, whose card the chat list finds by his chat account,
        // and of the service (a group of his makes him one).
        TestChats.addContact("Дэн", "u-dan", "+74950000009")
        TestChats.addEmployee("id-u-dan", "u-dan")
        const tab = makeTab(true, [team("c-person"), { account: "c-dan", topic: "Дэн",
                                                        members: ["u-dan"] }],
                            { messageView: null })
        const dan = () => {
            const row = tab.rowOfContact("id-u-dan")
            return row < 0 ? "" : String(tab.mainModel.data(tab.mainModel.get(row), "identifier"))
        }
        compare(dan(), "")
        compare(tab.accountId, "")
        verify(tab.createSingleChat("id-u-dan"))
        // The session lists the new chat at once: it opens as soon as it is there.
        tryVerify(() => dan() !== "", 5000)
        tryCompare(tab, "accountId", dan())
        compare(tab.pendingContact, "")

        tab.accountId = "c-person"
        verify(tab.createSingleChat("id-u-dan"))
        compare(tab.accountId, dan())
        compare(tab.pendingContact, "")
        TestChats.forgetContacts()
    }

    // A chat asked for from elsewhere (a notice of it, a contact's "Сообщение") opens once the
    // main list announces it, also when the request came before the page; the page takes it,
    // so that it opens once; a chat row coming later to a request opens then.
    function test_requestedChatOpens() {
        const main = createTemporaryObject(chatsComponent, testCase)
        verify(TestChats.bind(main))
        TestChats.addChat(team("c-asked"))
        tryVerify(() => main.getConversationIndex("c-asked") >= 0, 10000)
        TestChats.requestOpen("c-asked")
        tryCompare(main, "openRequest", "c-asked")
        const tab = createTemporaryObject(tabComponent, testCase,
                                          { messageView: null, mainModel: main })
        tryCompare(tab, "accountId", "c-asked")
        compare(main.openRequest, "")
        compare(tab.contentState, "messages")
        compare(child(tab, "chatList").currentIndex, tab.rowOf("c-asked"))

        tab.contentState = "info"
        TestChats.addChat({ account: "c-asked-later", topic: "Позже", members: ["u-carol"] })
        tryVerify(() => main.getConversationIndex("c-asked-later") >= 0, 5000)
        TestChats.requestOpen("c-asked-later")
        tryCompare(tab, "accountId", "c-asked-later")
        compare(tab.contentState, "messages")
        compare(main.openRequest, "")
        tryCompare(child(tab, "chatList"), "currentIndex", tab.rowOf("c-asked-later"))
    }

    // The open chat's message view over alice's project chat, its messages loaded.
    function openProjectView(tab) {
        // The view's list is signed in before it opens the chat, as the client's is.
        tab.accountId = "c-team-view"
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
        const tab = makeTab(true, [team("c-team-view")])
        const view = openProjectView(tab)
        tab.accountId = "c-team-view"
        compare(view.conversationId, "c-team-view")
        const dialog = child(tab, "forwardMessageDialog")
        view.messages.forwardRecord("rec-1")
        tryVerify(() => dialog.opened)
        compare(child(dialog, "forwardDialogTitle").text, "Отправить запись разговора")
        compare(dialog.conversationModel, tab.mainModel.sourceModel)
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
        const seven = ["u-bob", "u-carol", "u-m1", "u-m2", "u-m3", "u-m4", "u-m5"]
        return [
            { tag: "eight", members: seven, asked: false },
            { tag: "nine", members: seven.concat(["u-m6"]), asked: true }
        ]
    }

    function test_groupCallAsksAboveEight(data) {
        const account = "c-call-" + data.tag
        const tab = makeTab(true, [{ account: account, topic: "Все", members: data.members }],
                            { messageView: null })
        compare(tab.mainModel.getNumberParticipantsInConversation(account),
                data.members.length + 1)
        tab.accountId = account
        TestChats.takeCalls()
        const button = child(tab, "chatCallButton")
        tryVerify(() => button.visible)
        button.clicked()
        const dialog = child(tab, "groupCallLimitDialog")
        compare(dialog.opened || dialog.visible, data.asked)
        // The call goes to the members as one group call.
        const members = data.members.join(",")
        compare(TestChats.takeCalls(), data.asked ? [] : [members])
        if (!data.asked)
            return
        tryVerify(() => dialog.opened)
        verify(dialog.question.indexOf("9") >= 0, dialog.question)
        child(dialog.contentItem, "chatConfirmAccept").clicked()
        compare(TestChats.takeCalls(), [members])
    }

    // A chat that cannot be written to any more (a group the user left) offers "УДАЛИТЬ"
    // instead of the input; it asks the history question first, and then the chat goes (the
    // question's naming of the chat: test_historyQuestionNamesTheContact).
    function test_deleteBarAsksFirst() {
        const main = createTemporaryObject(chatsComponent, testCase)
        // Without contact contexts the service's test accounts count as its own.
        verify(TestChats.bind(main, true))
        TestChats.addChat({ account: "c-left", topic: "Команда", role: "member",
                            members: ["u-bob"] })
        tryVerify(() => main.getConversationIndex("c-left") >= 0, 10000)
        const tab = createTemporaryObject(tabComponent, testCase,
                                          { messageView: null, mainModel: main })
        tab.mainModel.leaveConversation("c-left")
        tryVerify(() => roleOf(tab, "c-left", "chatAvailable") === false, 5000)
        tab.accountId = "c-left"
        const remove = child(tab, "chatDeleteButton")
        tryVerify(() => remove.visible)
        compare(remove.text, "УДАЛИТЬ")
        // Gone from its members: there is no way back.
        verify(!child(tab, "chatReturnButton").visible)
        verify(!child(tab, "chatInput").visible)
        waitForItemPolished(remove)
        mouseClick(remove)
        const dialog = child(tab, "conversationContextMenu").confirmation
        tryVerify(() => dialog.opened)
        // Named as the row names it: without a contact context, by no name.
        compare(roleOf(tab, "c-left", "deleteHistoryContactName"), "")
        compare(dialog.question, "Удалить историю общения?")
        verify(tab.rowOf("c-left") >= 0)
        child(dialog.contentItem, "chatConfirmAccept").clicked()
        tryVerify(() => tab.mainModel.getConversationIndex("c-left") < 0, 5000)
    }

    // While messages are picked the header counts them, and its chat buttons give way to the
    // one that ends the picking.
    function test_selectionHeader() {
        const tab = makeTab(true, [team("c-team-view")])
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
