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
            tryVerify(() => search.textField.activeFocus)
            dialog.toggle("id-carol", "Carol Cole", true)
            compare(dialog.chosenCount, 1)
            verify(add.enabled)
            // The same person once; the chip goes when she is unchosen.
            dialog.toggle("id-carol", "Carol Cole", true)
            compare(dialog.chosenCount, 1)
            dialog.toggle("id-carol", "Carol Cole", false)
            compare(dialog.chosenCount, 0)
            dialog.toggle("id-dave", "Dave Doe", true)
            search.searchString = "da"
            findChild(dialog.contentItem, "addEmployeesCancel").clicked()
            tryVerify(() => !dialog.visible)
            compare(dialog.chosenCount, 0)
            compare(search.searchString, "")
        }

        // Backspace in an empty search takes the last chosen person back; Escape clears the
        // text, then every chip, then closes the dialog.
        function test_keysOfTheSearch() {
            dialog.open()
            tryVerify(() => dialog.opened)
            const search = findChild(dialog.contentItem, "addEmployeesSearch")
            tryVerify(() => search.textField.activeFocus)
            dialog.toggle("id-bob", "Bob Baker", true)
            dialog.toggle("id-carol", "Carol Cole", true)
            dialog.toggle("id-dave", "Dave Doe", true)
            search.searchString = "x"
            keyClick(Qt.Key_Backspace)
            compare(search.searchString, "")
            compare(dialog.chosenCount, 3)
            keyClick(Qt.Key_Backspace)
            compare(dialog.chosenCount, 2)
            verify(!search.hasItem("id-dave"))
            compare(dialog.chosen, ["id-bob", "id-carol"])
            search.searchString = "ca"
            keyClick(Qt.Key_Escape)
            compare(search.searchString, "")
            verify(dialog.visible)
            keyClick(Qt.Key_Escape)
            compare(dialog.chosenCount, 0)
            compare(dialog.chosen, [])
            verify(dialog.visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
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
