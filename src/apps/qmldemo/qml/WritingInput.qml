import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Composer

// The chat's message input with a mention of bob, a bold word and a misspelled word; the demo
// right-clicks at `menuPosition` once the spell checker has marked the word, which opens the
// input's context menu with its replacements.
Window {
    id: window

    readonly property string misspelled: "atached"
    property int menuPosition: -1

    width: 720
    height: 560
    color: Theme.colors.background

    ChatInput {
        id: chat

        x: 20
        y: 20
        width: 680
        textFormattingEnabled: true

        Component.onCompleted: {
            chat.input.insertText(0, "hi @bo")
            chat.input.cursorPosition = 6
            chat.applyMention("bob", "bob")
            const rest = "the report is ready, see the " + window.misspelled + " file"
            chat.input.insertText(7, rest)
            // "report" in bold, through the handler as the formatting bar does it.
            chat.handler.selectionStart = 11
            chat.handler.selectionEnd = 17
            chat.handler.ToggleTextAttribute("bold")
            chat.handler.selectionStart = 0
            chat.handler.selectionEnd = 0
            // The cursor leaves the last word, so that every word is checked.
            chat.input.cursorPosition = 0
            window.menuPosition = chat.handler.getUnicodeText().indexOf(window.misspelled) + 3
        }
    }
}
