import QtQuick
import QtTest
import Solvek.Chat.Components

// The chip input for picking people: one chip per id, a chip's button takes it away and says
// so, Escape clears the text, then the chips, then asks to close; Backspace is reported.
Item {
    id: root

    width: 400
    height: 300

    SearchInput {
        id: input

        width: 300
    }

    SignalSpy {
        id: removed

        target: input
        signalName: "remove"
    }

    SignalSpy {
        id: closed

        target: input
        signalName: "close"
    }

    SignalSpy {
        id: backspaces

        target: input
        signalName: "backspacePressed"
    }

    TestCase {
        name: "SearchInput"
        when: windowShown

        function init() {
            input.clear()
            input.searchString = ""
            removed.clear()
            closed.clear()
            backspaces.clear()
        }

        function test_oneChipPerId() {
            input.addContact("id-bob", "Bob Baker")
            input.addContact("id-bob", "Bob Baker")
            input.addContact("id-carol", "Carol Cole")
            compare(input.count, 2)
            verify(input.hasItem("id-carol"))
            verify(!input.hasItem("id-dave"))
            tryVerify(() => input.textField.activeFocus)
        }

        function test_removal_data() {
            return [
                { tag: "by its button", internal: true, reported: 1 },
                { tag: "by the page", internal: false, reported: 0 }
            ]
        }

        function test_removal(data) {
            input.addContact("id-bob", "Bob Baker")
            input.addContact("id-carol", "Carol Cole")
            if (data.internal) {
                const button = findChild(input, "searchChipRemove_id-bob")
                verify(button)
                // The chips are laid out when the scene is next polished.
                waitForItemPolished(input.textField.parent)
                mouseClick(button)
            } else {
                input.removeContact("id-bob", false)
            }
            compare(input.count, 1)
            verify(!input.hasItem("id-bob"))
            compare(removed.count, data.reported)
            if (data.reported > 0)
                compare(removed.signalArguments[0][0], "id-bob")
        }

        function test_escape() {
            input.addContact("id-bob", "Bob Baker")
            input.addContact("id-carol", "Carol Cole")
            input.setFocus()
            tryVerify(() => input.textField.activeFocus)
            keyClick(Qt.Key_A)
            compare(input.searchString, "a")
            keyClick(Qt.Key_Escape)
            compare(input.searchString, "")
            compare(input.count, 2)
            compare(removed.count, 0)
            keyClick(Qt.Key_Escape)
            compare(input.count, 0)
            compare(removed.count, 2)
            compare(closed.count, 0)
            keyClick(Qt.Key_Escape)
            compare(closed.count, 1)
        }

        function test_backspaceIsReported() {
            input.addContact("id-bob", "Bob Baker")
            input.setFocus()
            tryVerify(() => input.textField.activeFocus)
            keyClick(Qt.Key_Backspace)
            compare(backspaces.count, 1)
            // The page decides: the chip stays.
            compare(input.count, 1)
        }

        // Chips make it grow, up to its limit.
        function test_growsUpToItsLimit() {
            const empty = input.implicitHeight
            for (let i = 0; i < 20; ++i)
                input.addContact("id-" + i, "Person number " + i)
            // The chips are laid out when the scene is next polished.
            tryCompare(input, "implicitHeight", input.maxHeight)
            verify(input.implicitHeight > empty)
        }
    }
}
