import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Chat.Pages
import Solvek.Conversations
import Solvek.Demo

// The chats tab hosts the message view of the open chat, which brings its own composer in
// place of the tab's plain input.
TestCase {
    id: testCase

    name: "ConversationView"
    when: windowShown
    width: 1000
    height: 700
    visible: true

    Component {
        id: tabComponent

        ChatTab {
            width: testCase.width
            height: testCase.height
            // A main list of its own, without a chat session.
            mainModel: ConversationListProxyModel {}
        }
    }

    // The main chat list, bound to alice's chats.
    Component {
        id: chatsComponent

        ConversationListProxyModel {}
    }

    function cleanupTestCase() {
        TestChats.forgetContacts()
        // The next files' pages find no chat signed in, as before this one.
        SignedInMessages.signOut()
    }

    function test_openChatShowsItsMessages() {
        const tab = createTemporaryObject(tabComponent, testCase)
        verify(!findChild(tab, "conversationView"))
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        verify(view)
        compare(view.conversationId, "c-alice-bob")
        verify(findChild(view, "messageList"))
        verify(!findChild(tab, "chatInput").visible)
        verify(!findChild(tab, "chatOpenTitle").visible)
        tab.accountId = "c-team"
        compare(findChild(tab, "conversationView"), view)
        compare(view.conversationId, "c-team")
        tab.accountId = ""
        verify(!findChild(tab, "conversationView"))
        // With no chat open the area says where to choose one.
        const hint = findChild(tab, "chatOpenTitle")
        verify(hint.visible)
        compare(hint.text, "Выберите чат слева")
    }

    Component {
        id: menuComponent

        MessageContextMenu {
            allowReply: true
            allowEdit: true
        }
    }

    // Answering or editing a message from its menu: the keyboard ends up in the composer, also
    // once the closing menu has handed the focus back.
    function test_replyAndEditGiveTheComposerTheKeyboard_data() {
        return [
            { tag: "reply", entry: "messageMenuReply", signal: "reply", mode: Utils.Reply },
            { tag: "edit", entry: "messageMenuEdit", signal: "edit", mode: Utils.Edit },
        ]
    }

    function test_replyAndEditGiveTheComposerTheKeyboard(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        const model = findChild(view, "messageListModel")
        const input = findChild(view, "messageInput")
        verify(model && input)
        findChild(view, "messageList").forceActiveFocus()
        verify(!input.activeFocus)
        // The row's menu asks the list to start the answer or the edit.
        const menu = createTemporaryObject(menuComponent, view)
        menu[data.signal].connect(() => { model.sendMode = data.mode })
        menu.popup(view, 100, 100)
        tryVerify(() => menu.opened)
        mouseClick(findChild(menu, data.entry))
        tryVerify(() => !menu.visible)
        verify(input.activeFocus)
        model.sendMode = Utils.None
    }

    // A voice message belongs to the chat it was recorded in: choosing another chat asks
    // first and drops it, and a chat opened anyway never gets it.
    function test_recordingIsDroppedWhenAnotherChatOpens() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        const bar = findChild(view, "voiceRecorderBar")
        verify(bar)
        // Without a microphone here, a recording waiting for its file stands for one.
        bar.converting = true
        verify(view.recordingVoice)
        // The tab asks this way before it opens the chat chosen in its list.
        const chooseTeam = () => { tab.accountId = "c-team" }
        view.confirmLeave("SelectChat", chooseTeam)
        const warning = findChild(bar, "voiceCancelWarning")
        verify(warning)
        tryVerify(() => warning.opened)
        compare(bar.warningReason, "SelectChat")
        compare(tab.accountId, "c-alice-bob")
        mouseClick(findChild(warning.footer, "voiceCancelWarningCancel"))
        tryVerify(() => !warning.visible)
        compare(tab.accountId, "c-alice-bob")
        verify(view.recordingVoice)

        view.confirmLeave("SelectChat", chooseTeam)
        tryVerify(() => warning.opened)
        mouseClick(findChild(warning.footer, "voiceCancelWarningOk"))
        tryVerify(() => !warning.visible)
        compare(tab.accountId, "c-team")
        verify(!view.recordingVoice)

        bar.converting = true
        tab.accountId = "c-alice-bob"
        verify(!view.recordingVoice)
    }

    // The composer's own buttons do what they say: its poll button opens the poll dialog.
    function test_composerPollOpensThePollDialog() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        view.showsComposer = true
        const input = findChild(view, "messageInput")
        // The stand-in's chats are not groups, which alone offer polls.
        verify(!input.pollAvailable)
        input.pollAvailable = true
        const poll = findChild(input, "createPoll")
        verify(poll)
        tryVerify(() => poll.visible)
        // The buttons' row places a button shown anew at the next frame.
        waitForRendering(input)
        const dialog = findChild(view, "pollDialog")
        verify(!dialog.opened)
        mouseClick(poll)
        tryVerify(() => dialog.opened)
        dialog.close()
    }

    // Files offered by the chat go through the sending dialog with the composer's text as their
    // comment, mentions included; leaving the dialog puts text and mentions back into the
    // composer, and the draft keeps them.
    function test_sendFilesDialogTakesAndGivesBackTheComposersText() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        view.showsComposer = true
        const composer = view.composer
        composer.input.forceEditorFocus()
        for (const c of "see @bo")
            keyClick(c)
        verify(composer.applyMention("bob", "bob"))
        for (const c of "and  <b>x</b>")
            keyClick(c)
        const text = "see bob and  <b>x</b>"
        const mentions = [{ account: "bob", position: 4, length: 3 }]
        compare(composer.handler.getUnicodeText(), text)
        compare(composer.handler.getUtf16Mentions(), mentions)

        const model = findChild(view, "messageListModel")
        // As the list asks for a dropped file; no chat behind this one takes files.
        model.showSendFilesDialog([TestFiles.writeText("notes.txt", "to read\n")], false)
        const dialog = findChild(view, "sendFilesDialog")
        tryVerify(() => dialog.opened)
        compare(dialog.commentInput.handler.getUnicodeText(), text)
        compare(dialog.commentInput.handler.getUtf16Mentions(), mentions)
        // A send the chat refuses leaves the dialog open and the composer as it was.
        mouseClick(findChild(dialog.contentItem, "sendFilesSend"))
        verify(dialog.opened)
        compare(composer.handler.getUnicodeText(), text)
        mouseClick(findChild(dialog.contentItem, "sendFilesCancel"))
        tryVerify(() => !dialog.visible)
        compare(composer.handler.getUnicodeText(), text)
        compare(composer.handler.getUtf16Mentions(), mentions)
        compare(composer.handler.accounts, ["bob"])
    }

    // Without a microphone the record button asks for one the first time, and from then on
    // the recorder says it is missing; nothing is recorded either way.
    function test_recordWithoutAMicrophone() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        view.showsComposer = true
        const record = findChild(findChild(view, "messageInput"), "recordVoice")
        verify(record)
        tryVerify(() => record.visible)
        const permission = findChild(view, "microphonePermissionDialog")
        verify(permission)
        mouseClick(record)
        tryVerify(() => permission.opened)
        verify(!view.recordingVoice)
        mouseClick(findChild(permission.contentItem, "microphoneLaterButton"))
        tryVerify(() => !permission.visible)

        mouseClick(record)
        const bar = findChild(view, "voiceRecorderBar")
        const missing = findChild(bar, "voiceNoMicrophoneDialog")
        tryVerify(() => missing.opened)
        verify(!permission.opened)
        verify(!view.recordingVoice)
        mouseClick(findChild(missing.footer, "voiceNoMicrophoneOk"))
        tryVerify(() => !missing.visible)
    }

    SignalSpy {
        id: numberSpy

        signalName: "numberSelected"
    }

    // An SMS number of the chat picked in the composer is handed on, and dropping it too.
    function test_smsNumberChosenInTheComposer() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        view.showsComposer = true
        const input = findChild(view, "messageInput")
        numberSpy.target = view
        numberSpy.clear()
        view.smsNumbers = ["79001234567"]
        const sms = findChild(input, "smsButton")
        tryVerify(() => sms.visible)
        waitForRendering(input)
        mouseClick(sms)
        compare(input.currentNumber, "79001234567")
        compare(numberSpy.count, 1)
        compare(numberSpy.signalArguments[0][0], "79001234567")
        input.currentNumber = ""
        compare(numberSpy.count, 2)
        compare(numberSpy.signalArguments[1][0], "")
    }

    // The open row's fax numbers reach the composer, whose fax button offers them.
    function test_faxNumbersOfTheRowReachTheComposer() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        view.showsComposer = true
        const input = findChild(view, "messageInput")
        const fax = findChild(input, "faxButton")
        verify(!fax.visible)
        view.faxNumbers = ["74950000002"]
        compare(input.faxNumbers, ["74950000002"])
        tryVerify(() => fax.visible)
    }

    // The composer of the open chat offers an SMS or a fax for the chat list row's numbers,
    // and only while nothing is written; a chat without them offers none.
    function test_composerNumbersFollowTheOpenRow_data() {
        return [
            { tag: "sms", role: "smsNumbers", button: "smsButton", text: "SMS" },
            { tag: "fax", role: "faxNumbers", button: "faxButton", text: "Факс" }
        ]
    }

    function test_composerNumbersFollowTheOpenRow(data) {
        // Her person's chat with Dora, whose card has the number; a group has no numbers.
        TestChats.addContact("Дора", "u-dora", "+74950000002")
        const main = createTemporaryObject(chatsComponent, testCase)
        verify(TestChats.bind(main))
        // A chat of its own each time: an empty person's chat left goes from the list.
        const dora = "p-alice~dora-" + data.tag
        TestChats.addChat({ account: dora, kind: 2, members: ["u-dora"] })
        TestChats.addChat({ account: "c-numbers", topic: "Без номеров", members: ["u-bob"] })
        const row = () => main.getConversationIndex(dora)
        tryVerify(() => row() >= 0 && main.getConversationIndex("c-numbers") >= 0, 10000)
        const tab = createTemporaryObject(tabComponent, testCase, { mainModel: main })
        tab.accountId = dora
        const view = findChild(tab, "conversationView")
        const input = findChild(view, "messageInput")
        const button = findChild(input, data.button)
        tryVerify(() => input.visible && button.visible, 5000,
                  JSON.stringify(main.data(main.get(row()), data.role)))
        compare(button.Accessible.name, data.text)
        compare(input[data.role], ["+74950000002"])
        input.setMessageText("x")
        tryVerify(() => !button.visible)
        input.clear()
        tryVerify(() => button.visible)
        tab.accountId = "c-numbers"
        tryVerify(() => !button.visible)
        compare(input[data.role].length, 0)
        TestChats.forgetContacts()
    }

    // The button back to the newest messages carries the chat's unread count.
    function test_newestButtonBadge_data() {
        return [
            { tag: "none", notification: "", shown: false },
            { tag: "zero", notification: "0", shown: false },
            { tag: "three", notification: "3", shown: true },
        ]
    }

    function test_newestButtonBadge(data) {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        // Shown as when the newest messages are out of sight.
        findChild(view, "scrollToNewest").visible = true
        view.notification = data.notification
        const badge = findChild(view, "scrollToNewestBadge")
        verify(badge)
        compare(badge.visible, data.shown)
        if (data.shown)
            compare(badge.text, data.notification)
    }

    // The mention button counts the mentions not visited yet and goes to them oldest first;
    // another chat starts afresh.
    function test_mentionButtonVisitsEachMentionOnce() {
        const tab = createTemporaryObject(tabComponent, testCase)
        tab.accountId = "c-alice-bob"
        const view = findChild(tab, "conversationView")
        const button = findChild(view, "nextMention")
        verify(button && !button.visible)
        view.pendingMentions = ["m1", "m2"]
        tryVerify(() => button.visible)
        compare(findChild(button, "nextMentionBadge").text, "2")
        mouseClick(button)
        compare(view.watchedMentions, ["m1"])
        compare(findChild(button, "nextMentionBadge").text, "1")
        mouseClick(button)
        compare(view.watchedMentions, ["m1", "m2"])
        verify(!button.visible)
        view.pendingMentions = ["m1", "m2", "m3"]
        compare(view.unvisitedMentions, ["m3"])
        tab.accountId = "c-team"
        compare(view.unvisitedMentions, [])
        verify(!button.visible)
    }
}

