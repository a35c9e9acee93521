import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Chat.Pages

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
        }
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
}
