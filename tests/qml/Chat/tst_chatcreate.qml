import QtQuick
import QtTest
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

    SignalSpy {
        id: next
        target: page
        signalName: "next"
    }

    TestCase {
        name: "CreateChat"
        when: windowShown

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
    }
}
