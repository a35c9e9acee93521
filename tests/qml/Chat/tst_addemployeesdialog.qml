import QtQuick
import QtTest
import Kavro.Utils
import Solvek.Chat.Components
import Solvek.Chat.Pages

// The add-members dialog: its title follows the chat kind, "Добавить" waits for a chosen
// person, a chip goes with its person, and closing forgets the choice and the search.
Item {
    id: root

    width: 600
    height: 700

    AddEmployeesDialog {
        id: dialog
    }

    ChatInfo {
        id: info

        anchors.fill: parent
        chatType: Utils.Channel
    }

    TestCase {
        name: "AddEmployeesDialog"
        when: windowShown

        function cleanup() {
            dialog.close()
            tryVerify(() => !dialog.visible)
        }

        function test_title_data() {
            return [
                { tag: "group", channel: false, title: "Добавить участников" },
                { tag: "channel", channel: true, title: "Добавить подписчиков" }
            ]
        }

        function test_title(data) {
            dialog.isChannel = data.channel
            dialog.open()
            tryVerify(() => dialog.opened)
            compare(findChild(dialog.contentItem, "addEmployeesTitle").text, data.title)
        }

        function test_choiceAndClose() {
            dialog.open()
            tryVerify(() => dialog.opened)
            const add = findChild(dialog.contentItem, "addEmployeesAdd")
            const search = findChild(dialog.contentItem, "addEmployeesSearch")
            verify(!add.enabled)
            tryVerify(() => search.activeFocus)
            dialog.toggle("id-carol", "Carol Cole", true)
            compare(dialog.chosenCount, 1)
            verify(add.enabled)
            // The same person once; the chip goes when she is unchosen.
            dialog.toggle("id-carol", "Carol Cole", true)
            compare(dialog.chosenCount, 1)
            dialog.toggle("id-carol", "Carol Cole", false)
            compare(dialog.chosenCount, 0)
            dialog.toggle("id-dave", "Dave Doe", true)
            search.text = "da"
            findChild(dialog.contentItem, "addEmployeesCancel").clicked()
            tryVerify(() => !dialog.visible)
            compare(dialog.chosenCount, 0)
            compare(search.text, "")
        }

        // The page opens its dialog only for someone who may add members.
        function test_onlyWhenAllowed() {
            const pageDialog = findChild(info, "addEmployeesDialog")
            verify(pageDialog)
            verify(!info.canAddMembers)
            info.showAddMembersDialog()
            verify(!pageDialog.visible)
            compare(pageDialog.isChannel, true)
        }
    }
}
