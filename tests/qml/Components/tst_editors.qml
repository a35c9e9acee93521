import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components

// The text editors' keys, driven from the keyboard.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: editorComponent
        Editor { width: 300; height: 100 }
    }
    Component {
        id: countedComponent
        CountedTextEditor { width: 300; height: 120; maximumLength: 10 }
    }
    Component {
        id: otherFieldComponent
        TextField { y: 300; width: 100 }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Editors"
        when: windowShown

        function init() {
            spy.clear()
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }

        // Which key sends depends on the chosen accept key; Shift+Enter always breaks the line.
        function test_acceptKeys_data() {
            return [
                { tag: "enter sends", acceptKey: Editor.AcceptKey.Enter, modifiers: Qt.NoModifier, accepted: 1, text: "hi" },
                { tag: "shift+enter breaks", acceptKey: Editor.AcceptKey.Enter, modifiers: Qt.ShiftModifier, accepted: 0, text: "hi\n" },
                { tag: "ctrl+enter breaks when enter sends", acceptKey: Editor.AcceptKey.Enter, modifiers: Qt.ControlModifier, accepted: 0, text: "hi\n" },
                { tag: "ctrl+enter sends", acceptKey: Editor.AcceptKey.ControlEnter, modifiers: Qt.ControlModifier, accepted: 1, text: "hi" },
                { tag: "enter breaks when ctrl+enter sends", acceptKey: Editor.AcceptKey.ControlEnter, modifiers: Qt.NoModifier, accepted: 0, text: "hi\n" },
                { tag: "no accept key", acceptKey: Editor.AcceptKey.NoKey, modifiers: Qt.NoModifier, accepted: 0, text: "hi\n" },
            ]
        }

        function test_acceptKeys(data) {
            const editor = createTemporaryObject(editorComponent, root, { acceptKey: data.acceptKey })
            spy.target = editor
            spy.signalName = "accepted"
            editor.textArea.forceActiveFocus()
            typeText("hi")
            keyClick(Qt.Key_Return, data.modifiers)
            compare(spy.count, data.accepted)
            compare(editor.text.replace("\u2029", "\n"), data.text)
        }

        function test_escapeIsReported() {
            const editor = createTemporaryObject(editorComponent, root)
            spy.target = editor
            spy.signalName = "escapePressed"
            editor.textArea.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(spy.count, 1)
        }

        // The counted editor hands on its text when the editing ends; Escape only clears it.
        function test_countedEditorFinishes_data() {
            return [
                { tag: "focus moves on", key: 0, finished: 1, text: "hi" },
                { tag: "Escape", key: Qt.Key_Escape, finished: 0, text: "" },
            ]
        }

        function test_countedEditorFinishes(data) {
            const editor = createTemporaryObject(countedComponent, root)
            const other = createTemporaryObject(otherFieldComponent, root)
            spy.signalName = "textEditFinished"
            spy.target = editor
            mouseClick(editor, editor.width / 2, 30)
            typeText("hi")
            if (data.key)
                keyClick(data.key)
            else
                other.forceActiveFocus()
            compare(spy.count, data.finished)
            if (data.finished)
                compare(spy.signalArguments[0][0], data.text)
            compare(editor.text, data.text)
        }
    }
}
