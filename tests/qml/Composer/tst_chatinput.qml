import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Utils
import Solvek.Composer

// The chat's message input driven from the keyboard: a mention picked from its "@" query, a
// bold word from the formatting bar, and what is sent.
Item {
    id: root

    width: 700
    height: 300

    Component {
        id: inputComponent
        ChatInput { width: 600; textFormattingEnabled: true }
    }

    SignalSpy {
        id: sent
        signalName: "sendRequested"
    }
    SignalSpy {
        id: mentionSpy
        signalName: "mentionUpdated"
    }
    SignalSpy {
        id: appliedSpy
        signalName: "displayingInputTextApplied"
    }

    TestCase {
        name: "ChatInput"
        when: windowShown

        function init() {
            sent.clear()
            mentionSpy.clear()
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        function test_mentionFormattingAndSend() {
            const input = createTemporaryObject(inputComponent, root)
            sent.target = input
            mentionSpy.target = input.handler
            input.input.forceEditorFocus()

            typeText("hi @bo")
            compare(input.mentionQuery, "@bo")
            verify(input.applyMention("bob", "bob"))
            compare(input.mentionQuery, "")
            compare(input.handler.accounts, ["bob"])
            compare(mentionSpy.count, 1)
            compare(input.handler.getUtf16Mentions(), [{ account: "bob", position: 3, length: 3 }])

            typeText("look")
            // Select "look" and make it bold from the bar.
            input.input.cursorPosition = 11
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            const bold = findChild(input, "format_bold")
            verify(bold)
            mouseClick(bold)
            compare(input.handler.GetUtf16TextAttributes(), [{ type: "bold", position: 7, length: 4 }])

            // Typing before the mention moves it; the model side hears of it.
            input.input.cursorPosition = 0
            typeText("oh ")
            compare(input.handler.getUtf16Mentions(), [{ account: "bob", position: 6, length: 3 }])

            input.input.cursorPosition = 14
            keyClick(Qt.Key_Return)
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "oh hi bob look")
            compare(sent.signalArguments[0][1], [{ type: "bold", position: 10, length: 4 }])
            // The input is empty again, without attributes.
            compare(input.handler.getUnicodeText(), "")
            compare(input.handler.GetUtf16TextAttributes(), [])
        }

        function test_oneUndoTakesBackTheSpaceAfterABoldWord() {
            const input = createTemporaryObject(inputComponent, root)
            input.input.forceEditorFocus()
            typeText("bold")
            keyClick(Qt.Key_Home, Qt.ShiftModifier)
            mouseClick(findChild(input, "format_bold"))
            keyClick(Qt.Key_End)
            typeText(" ")
            compare(input.handler.GetUtf16TextAttributes(), [{ type: "bold", position: 0, length: 4 }])
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(input.handler.getUnicodeText(), "bold")
            compare(input.handler.GetUtf16TextAttributes(), [{ type: "bold", position: 0, length: 4 }])
        }

        // A message being edited comes into the input as it was written: its line breaks,
        // runs of spaces and anything that looks like markup stay characters.
        function test_editedTextStaysAsWritten() {
            const input = createTemporaryObject(inputComponent, root)
            appliedSpy.target = input.input
            appliedSpy.clear()
            const text = "a\n<b>x</b>  y &amp; z"
            input.input.displayingTextInInput = text
            input.input.sendMode = Utils.Edit
            tryCompare(appliedSpy, "count", 1)
            compare(input.handler.getUnicodeText(), text)
            compare(input.handler.GetUtf16TextAttributes(), [])
        }

        function test_typingInsideAMentionDropsIt() {
            const input = createTemporaryObject(inputComponent, root)
            input.input.forceEditorFocus()
            typeText("@ca")
            verify(input.applyMention("carol", "carol"))
            input.input.cursorPosition = 2
            typeText("x")
            compare(input.handler.accounts, [])
            compare(input.handler.getUnicodeText(), "caxrol ")
        }
    }
}
