import QtQuick
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Solvek.Composer

// The message input of a chat: the composer with its TextInputHandler, which keeps the
// mentions, the text attributes and the spelling marks in step with the text and gives the
// text to send with emoji as characters.
ColumnLayout {
    id: root

    // The conversation's message list, which keeps the draft (see TextInputHandler).
    property QtObject model: null
    property bool textFormattingEnabled: false
    // True while the page itself rewrites the text (a draft, a chosen mention).
    property bool updating: false
    readonly property alias handler: textHandler
    readonly property alias input: composer
    // The "@" query under the cursor; empty when there is none.
    property string mentionQuery: ""

    // The text (UTF-16, emoji as characters) and its attributes when formatting is on.
    signal sendRequested(string text, var textAttributes)
    // The input's attach button: the host picks the files.
    signal sendFileRequested()
    // A paste: the handler sets `taken` when it sent the clipboard's content otherwise.
    signal pasteRequested(var result)

    // Puts the chosen member's name and a space in place of the "@" query.
    function applyMention(account: string, name: string): bool {
        const word = textHandler.getMentionWordPosition()
        if (word[1] < 1)
            return false
        root.updating = true
        composer.removeText(word[0], word[1])
        composer.insertText(word[0], name + " ")
        const position = textHandler.applyMention(account, name, word[0], word[1])
        if (position >= 0)
            composer.cursorPosition = position
        root.updating = false
        // The choice closes the pop-up.
        root.mentionQuery = ""
        return position >= 0
    }

    spacing: 0

    TextInputHandler {
        id: textHandler

        document: composer.textDocument
        cursorPosition: composer.cursorPosition
        selectionStart: composer.selectionStart
        selectionEnd: composer.selectionEnd
        model: root.model
        updating: root.updating
        spellcheckEnabled: true
        spellcheckColor: Theme.colors.accentNegative
        highlightColor: Theme.colors.accent
        onMentionRequested: filter => root.mentionQuery = filter
    }

    FormattingBar {
        Layout.leftMargin: Theme.scale(17)
        visible: root.textFormattingEnabled
        onToggle: type => textHandler.ToggleTextAttribute(type)
        onClear: textHandler.ClearTextFormatting()
    }

    MessageInput {
        id: composer

        objectName: "messageInput"
        Layout.fillWidth: true
        isSms: false
        chatAvailable: true
        textFormat: TextEdit.RichText
        textFormattingEnabled: root.textFormattingEnabled
        spellcheckHandler: textHandler
        mentioning: root.mentionQuery !== ""
        Accessible.name: qsTr("Текст сообщения")

        onSend: root.sendRequested(textHandler.getUnicodeText(),
            root.textFormattingEnabled ? textHandler.GetUtf16TextAttributes() : [])
        onSendFile: root.sendFileRequested()
        onAcceptMention: root.mentionQuery = ""
        // The owner takes a paste it sends otherwise (pictures, files); the rest is text.
        onPaste: {
            const result = { taken: false }
            root.pasteRequested(result)
            if (!result.taken)
                composer.pasteFromClipboard()
        }
        onCopySelectionPressed: textHandler.copySelection()
        onFormatBold: textHandler.ToggleTextAttribute("bold")
        onFormatItalic: textHandler.ToggleTextAttribute("italic")
        onFormatUnderline: textHandler.ToggleTextAttribute("underline")
        onFormatStrikethrough: textHandler.ToggleTextAttribute("strikethrough")
        onClearFormatting: textHandler.ClearTextFormatting()
        onResetTextFormattingState: textHandler.ResetTextFormattingState()
    }
}
