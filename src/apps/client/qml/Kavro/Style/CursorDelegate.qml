import QtQuick
import Kavro.Theme

// The caret of a text input: blinks while the editor has focus, is writable and has no
// selection; moving it shows it at once.
Rectangle {
    id: cursor

    // The text input or text edit the caret belongs to.
    property var editor: parent

    width: Theme.scale(1)
    color: Theme.colors.text
    visible: editor && editor.activeFocus && !editor.readOnly
        && editor.selectionStart === editor.selectionEnd

    Timer {
        id: blink

        interval: Math.max(100, Application.styleHints.cursorFlashTime / 2)
        repeat: true
        // Not in a window in the background or hidden: its caret stays shown and nothing wakes.
        running: cursor.visible && cursor.Window.active
        onTriggered: cursor.opacity = cursor.opacity > 0 ? 0 : 1
        onRunningChanged: cursor.opacity = 1
    }

    Connections {
        target: cursor.editor

        function onCursorPositionChanged() {
            cursor.opacity = 1
            blink.restart()
        }

        function onActiveFocusChanged() {
            cursor.opacity = 1
        }
    }
}
