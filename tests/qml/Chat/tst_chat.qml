import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Chat.Pages

// The chats tab without a chat session (its empty state and create menu) and the chat's
// context menu with its questions.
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
}
