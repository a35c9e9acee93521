import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Chat.Pages

// The information page without a chat behind it shows no counts and offers no
// administration; the mention popup offers the entry for everybody by name and alias.
Item {
    id: root

    width: 600
    height: 600

    ChatInfo {
        id: info

        anchors.fill: parent
        chatType: Utils.Channel
        topic: "Новости"
    }

    MentionPopup {
        id: mention

        allowAllMention: true
    }

    SignalSpy {
        id: applied
        target: mention
        signalName: "applyMention"
    }

    TestCase {
        name: "ChatInfo"
        when: windowShown

        function test_emptyChat() {
            compare(info.countText(), "")
            verify(!info.canAddMembers)
            // The title shows also without a chat behind the page.
            const title = findChild(info, "chatInfoTitle")
            compare(title.text, "Новости")
            verify(title.visible)
            verify(title.width > 0)
            info.onCreateJoinLinkFailed()
            verify(info.joinLinkError)
            info.chatJoinLink = "https://chat.invalid/join/1"
            verify(!info.joinLinkError)
        }

        // The invitation dialog shows the page's link and error; revoking asks for a new link
        // and clears the error, copying is left to the page.
        function test_joinLinkDialog() {
            const dialog = findChild(info, "chatJoinLinkDialog")
            verify(dialog)
            const asked = createTemporaryQmlObject(
                "import QtTest; SignalSpy { signalName: \"createChatJoinLink\" }", root)
            asked.target = info
            const copied = createTemporaryQmlObject(
                "import QtTest; SignalSpy { signalName: \"copyChatJoinLinkToClipboard\" }", root)
            copied.target = info
            info.chatJoinLink = ""
            dialog.open()
            tryVerify(() => dialog.opened)
            verify(!findChild(dialog.contentItem, "chatJoinLinkCopy").enabled)
            info.onCreateJoinLinkFailed()
            verify(findChild(dialog.contentItem, "chatJoinLinkError").visible)
            findChild(dialog.contentItem, "chatJoinLinkRevoke").clicked()
            compare(asked.count, 1)
            compare(asked.signalArguments[0][0], true)
            verify(!info.joinLinkError)
            verify(!findChild(dialog.contentItem, "chatJoinLinkError").visible)
            info.chatJoinLink = "https://chat.invalid/join/2"
            compare(findChild(dialog.contentItem, "chatJoinLinkField").text, info.chatJoinLink)
            const copy = findChild(dialog.contentItem, "chatJoinLinkCopy")
            verify(copy.enabled)
            copy.clicked()
            compare(copied.count, 1)
            dialog.close()
        }

        // The meeting-link row shows the chat's own link in the chat-link mode; only an
        // administrator is offered a new link, and only after the warning.
        function test_meetingLink() {
            const dialog = findChild(info, "meetingLinkDialog")
            verify(dialog)
            const renewed = createTemporaryQmlObject(
                "import QtTest; SignalSpy { signalName: \"createLink\" }", root)
            renewed.target = dialog
            info.chatType = Utils.Group
            info.vcsLink = "https://meet.invalid/chat/1"
            findChild(info, "chatInfoMeetingLink").clicked()
            tryVerify(() => dialog.opened)
            verify(dialog.chatLink)
            tryCompare(findChild(dialog.contentItem, "meetingLinkField"), "text", info.vcsLink)
            verify(!findChild(dialog.contentItem, "meetingLinkUpdate").visible)
            verify(findChild(dialog.footer, "meetingLinkOk").visible)
            verify(!findChild(dialog.footer, "meetingLinkOpen").visible)
            findChild(dialog.footer, "meetingLinkOk").clicked()
            tryVerify(() => !dialog.visible)

            info.meetingLinkRequested(info.vcsLink, true)
            tryVerify(() => dialog.opened)
            const update = findChild(dialog.contentItem, "meetingLinkUpdate")
            verify(update.visible)
            mouseClick(update)
            tryVerify(() => dialog.updateConfirm.opened)
            compare(renewed.count, 0)
            findChild(dialog.updateConfirm.footer, "meetingLinkUpdateConfirmButton").clicked()
            compare(renewed.count, 1)
            compare(findChild(dialog.contentItem, "meetingLinkField").text, "")
            info.vcsLink = "https://meet.invalid/chat/2"
            compare(findChild(dialog.contentItem, "meetingLinkField").text, info.vcsLink)
            dialog.close()
            tryVerify(() => !dialog.visible)
            info.chatType = Utils.Channel
        }

        function test_notifyModeHidesTheList() {
            info.editNotifyMode = true
            verify(!findChild(info, "chatInfoMembers").visible)
            verify(!findChild(info, "chatInfoMentions").enabled)
            info.editNotifyMode = false
            verify(findChild(info, "chatInfoMembers").visible)
        }

        // With no member to name the popup still shows the entry for everybody.
        function test_allEntryWithoutMembers() {
            mention.filter = ""
            mention.open()
            tryVerify(() => mention.opened)
            const all = findChild(mention.contentItem, "mentionAll")
            verify(all)
            verify(all.visible)
            compare(all.height, mention.rowHeight)
            mention.close()
        }

        function test_allMention_data() {
            return [
                { tag: "sign alone", filter: "", visible: true },
                { tag: "alias", filter: "al", visible: true },
                { tag: "name", filter: "Вс", visible: true },
                { tag: "nobody", filter: "zz", visible: false },
            ]
        }

        function test_allMention(data) {
            mention.filter = data.filter
            compare(mention.allMentionVisible, data.visible)
            compare(mention.count, data.visible ? 1 : 0)
            mention.resetSelection()
            compare(mention.selectedIndex, data.visible ? -1 : -2)
            applied.clear()
            mention.moveDown()
            mention.acceptMention()
            compare(applied.count, data.visible ? 1 : 0)
            if (data.visible) {
                compare(applied.signalArguments[0][0], "__all__")
                compare(applied.signalArguments[0][1], "Все")
            }
        }
    }
}
