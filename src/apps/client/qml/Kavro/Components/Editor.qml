import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Style as Style

// A scrollable plain-text editor with accept keys, a length limit, formatting shortcuts and
// optional outside handling of the clipboard.
ScrollView {
    id: editor

    enum AcceptKey {
        NoKey,
        ControlEnter,
        Enter
    }

    property alias placeholderText: area.placeholderText
    property alias text: area.text
    readonly property alias length: area.length
    readonly property alias lineCount: area.lineCount
    readonly property alias textArea: area
    property Item contextArea: area
    property alias readOnly: area.readOnly
    property int acceptKey: Editor.AcceptKey.NoKey
    property int maximumLength: -1
    property bool externalActionsHandler: false
    property alias cursorPosition: area.cursorPosition
    readonly property alias textDocument: area.textDocument
    readonly property alias selectionStart: area.selectionStart
    readonly property alias selectionEnd: area.selectionEnd
    readonly property alias cursorRectangle: area.cursorRectangle
    property alias textFormat: area.textFormat
    property Item tabFocusItem
    property Item backtabFocusItem
    property var spellcheckHandler: null
    property bool forwardUpAndDown: false
    property bool textFormattingEnabled: false
    property var caughtShortcut: null

    signal accepted
    signal escapePressed
    signal copyPressed
    signal copySelectionPressed
    signal pastePressed
    signal searchPressed
    signal editingFinished
    signal upPressed
    signal downPressed
    signal formatBold
    signal formatItalic
    signal formatUnderline
    signal formatStrikethrough
    signal clearFormatting

    function clear() {
        area.clear()
    }

    function paste() {
        area.paste()
    }

    function ensureCursorVisible() {
        if (!area.activeFocus)
            return
        const flick = editor.contentItem as Flickable
        const contentY = flick.contentY
        const top = area.cursorRectangle.y
        const bottom = top + area.cursorRectangle.height
        const viewHeight = editor.availableHeight
        let target = contentY
        if (top <= contentY + area.topPadding)
            target = top - area.topPadding
        else if (bottom >= contentY + area.topPadding + viewHeight - area.bottomPadding
                 && bottom <= flick.contentHeight)
            target = bottom - viewHeight + area.bottomPadding
        target = Math.max(0, Math.min(target, Math.max(0, flick.contentHeight - viewHeight)))
        if (target !== contentY) {
            flick.cancelFlick()
            flick.contentY = target
        }
    }

    // The shortcut a key press stands for, when formatting applies to it.
    function formattingSignal(event: var): var {
        if (!textFormattingEnabled || area.readOnly || area.selectionStart === area.selectionEnd)
            return null
        if (!(event.modifiers & Qt.ControlModifier) || (event.modifiers & Qt.AltModifier))
            return null
        const shift = event.modifiers & Qt.ShiftModifier
        if (!shift && event.key === Qt.Key_B)
            return formatBold
        if (!shift && event.key === Qt.Key_I)
            return formatItalic
        if (!shift && event.key === Qt.Key_U)
            return formatUnderline
        if (shift && event.key === Qt.Key_X)
            return formatStrikethrough
        if (shift && event.key === Qt.Key_N)
            return clearFormatting
        return null
    }

    implicitWidth: area.preferredImplicitWidth
    implicitHeight: area.preferredImplicitHeight
    font: Theme.fonts.inputControl
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    background: Style.InputBorder {
        inputEnabled: editor.enabled
    }

    EditorTextArea {
        id: area

        width: editor.availableWidth
        height: Math.max(editor.availableHeight, preferredImplicitHeight)
        font: editor.font
        KeyNavigation.priority: KeyNavigation.BeforeItem
        KeyNavigation.tab: editor.tabFocusItem
        KeyNavigation.backtab: editor.backtabFocusItem

        onCursorRectangleChanged: editor.ensureCursorVisible()
        onEditingFinished: editor.editingFinished()
        onTextChanged: {
            if (editor.maximumLength > 0 && length > editor.maximumLength) {
                const position = cursorPosition
                text = text.substring(0, editor.maximumLength)
                cursorPosition = Math.min(position, length)
            }
        }

        Keys.onShortcutOverride: event => {
            const signalToSend = editor.formattingSignal(event)
            if (signalToSend) {
                signalToSend()
                editor.caughtShortcut = { key: event.key, modifiers: event.modifiers }
                event.accepted = true
            }
        }

        Keys.onPressed: event => {
            const caught = editor.caughtShortcut
            editor.caughtShortcut = null
            if (caught && caught.key === event.key && caught.modifiers === event.modifiers) {
                event.accepted = true
                return
            }
            const ctrl = event.modifiers & Qt.ControlModifier
            const shift = event.modifiers & Qt.ShiftModifier
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (editor.acceptKey === Editor.AcceptKey.Enter && !shift) {
                    if (!ctrl) {
                        editor.accepted()
                    } else {
                        area.insert(area.length, "\n")
                    }
                    event.accepted = true
                } else if (editor.acceptKey === Editor.AcceptKey.ControlEnter && ctrl) {
                    editor.accepted()
                    event.accepted = true
                }
                return
            }
            if (event.key === Qt.Key_Escape) {
                editor.escapePressed()
                event.accepted = true
            } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down) && editor.forwardUpAndDown) {
                if (event.key === Qt.Key_Up)
                    editor.upPressed()
                else
                    editor.downPressed()
                event.accepted = true
            } else if (event.matches(StandardKey.Paste)) {
                if (editor.externalActionsHandler) {
                    editor.pastePressed()
                    event.accepted = true
                }
            } else if (event.matches(StandardKey.Copy)) {
                if (area.selectionStart === area.selectionEnd) {
                    editor.copyPressed()
                    event.accepted = true
                } else if (editor.externalActionsHandler) {
                    editor.copySelectionPressed()
                    event.accepted = true
                }
            } else if (event.matches(StandardKey.Cut)) {
                if (editor.externalActionsHandler) {
                    editor.copySelectionPressed()
                    area.remove(area.selectionStart, area.selectionEnd)
                } else {
                    area.cut()
                }
                event.accepted = true
            } else if (event.matches(StandardKey.Find)) {
                editor.searchPressed()
                event.accepted = true
            }
        }

        ContextMenu {
            control: area
            contextArea: editor.contextArea
            spellcheckHandler: editor.spellcheckHandler
            externalHandling: editor.externalActionsHandler
            textFormattingEnabled: editor.textFormattingEnabled
            onCopy: editor.copySelectionPressed()
            onCut: {
                editor.copySelectionPressed()
                area.remove(area.selectionStart, area.selectionEnd)
            }
            onPaste: editor.pastePressed()
            onFormatBold: editor.formatBold()
            onFormatItalic: editor.formatItalic()
            onFormatUnderline: editor.formatUnderline()
            onFormatStrikethrough: editor.formatStrikethrough()
            onClearFormatting: editor.clearFormatting()
        }
    }
}
