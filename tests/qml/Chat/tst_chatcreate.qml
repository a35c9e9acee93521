import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Pages

// The settings of a new chat: the title decides whether it can be created, and the access
// editor decides how open it is.
Item {
    id: root

    width: 700
    height: 600

    CreateChat {
        id: page

        anchors.fill: parent
        contacts: ["id-bob", "id-carol"]
    }

    ChatEdit {
        id: edit

        visible: false
        width: 600
        height: 500
        accountId: "c-1"
        isChannel: true
        topic: "Новости"
        description: "Старое"
    }

    SignalSpy {
        id: topicEdits
        target: edit
        signalName: "editTopic"
    }

    SignalSpy {
        id: typeEdits
        target: edit
        signalName: "editChannelType"
    }

    SignalSpy {
        id: publicEdits
        target: edit
        signalName: "editIsPublic"
    }

    SignalSpy {
        id: avatarEdits
        target: edit
        signalName: "editAvatar"
    }

    SignalSpy {
        id: next
        target: page
        signalName: "next"
    }

    TestCase {
        name: "CreateChat"
        when: windowShown

        // In a narrow window the form shrinks with it instead of running over its edges.
        function test_formFitsANarrowWindow() {
            const title = findChild(page, "createChatTitle")
            root.width = 360
            try {
                const left = title.mapToItem(root, 0, 0).x
                verify(left >= 0, "the form starts inside the window")
                verify(left + title.width <= root.width, "the form ends inside the window")
            } finally {
                root.width = 700
            }
        }

        function test_titleOfSpacesCannotBeCreated() {
            const title = findChild(page, "createChatTitle")
            const create = findChild(page, "createChatNext")
            title.text = "   "
            verify(!create.enabled)
            title.text = "  Проект "
            verify(create.enabled)
            compare(page.topic, "Проект")
            mouseClick(create)
            compare(next.count, 1)
            compare(create.text, "Создать")
        }

        function test_publicChannelIsOpen() {
            page.isChannel = true
            verify(!page.isPublic)
            verify(!page.isChannelOpen)
            findChild(page, "createChatAccess").currentIndex = 1
            verify(page.isPublic)
            verify(page.isChannelOpen)
            compare(findChild(page, "createChatNext").text, "Далее")
            page.isChannel = false
            findChild(page, "createChatAccess").currentIndex = 0
        }

        // A file that is no picture keeps the old one; a chosen picture, and its removal, go
        // out from the edit page, while the chat's own picture never does.
        function test_pictures() {
            const editor = findChild(page, "chatAvatarEditor")
            compare(String(editor.fileDialog.currentFolder), String(Utils.homeFolder()))
            verify(!editor.choose("file:///nowhere/missing.png"))
            compare(page.avatarPath, "")
            const picture = findChild(edit, "chatEditAvatar")
            picture.avatarPath = "image://avatar/c-1"
            compare(avatarEdits.count, 0)
            picture.avatarPath = "file:///home/me/cat.png"
            compare(avatarEdits.count, 1)
            compare(avatarEdits.signalArguments[0][0], "file:///home/me/cat.png")
            picture.avatarPath = ""
            compare(avatarEdits.count, 2)
            compare(avatarEdits.signalArguments[1][0], "")
        }

        function test_editPageSendsOnlyWhatTheUserChanges() {
            // Filling the fields with the chat's values sends nothing.
            compare(findChild(edit, "chatEditTitle").text, "Новости")
            compare(findChild(edit, "chatEditDescription").text, "Старое")
            compare(topicEdits.count + typeEdits.count + publicEdits.count, 0)
            const title = findChild(edit, "chatEditTitle")
            title.text = "  Проект  "
            title.editingFinished()
            compare(topicEdits.count, 1)
            compare(topicEdits.signalArguments[0][0], "Проект")
            // Open: every member invites first, then the chat is public.
            const access = findChild(edit, "chatEditAccess")
            access.currentIndex = 1
            access.activated(1)
            compare(typeEdits.count, 1)
            compare(typeEdits.signalArguments[0][0], true)
            compare(publicEdits.count, 1)
            compare(publicEdits.signalArguments[0][0], true)
            // Closed again: the invitations stay with every member.
            access.currentIndex = 0
            access.activated(0)
            compare(publicEdits.signalArguments[1][0], false)
            compare(typeEdits.count, 1)
            verify(findChild(edit, "chatEditAllInvite").checked)
        }
}
}
