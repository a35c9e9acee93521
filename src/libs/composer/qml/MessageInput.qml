import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Composer
import Solvek.Settings

// The composer of chat messages, SMS and faxes.
Pane {
    id: root

    property string messageType
    property alias text: editor.text
    property bool isSms: true
    property bool chatAvailable: false
    property bool voiceAvailable: false
    property bool pollAvailable: false
    property bool sendFileAvailable: true
    property bool enableSendButtonOnEmptyField: false
    // False when the owner empties the input itself once the send went through: a refused
    // send then keeps the text.
    property bool clearsOnSend: true
    property var smsNumbers: []
    property var faxNumbers: []
    property string currentNumber
    property int sendMode: Utils.None
    property int editorMaximumHeight: Theme.scale(300)
    property string displayingText
    property string displayingTextInInput
    property string displayingPreviewSource
    property string displayingPreviewIconSource
    property string displayingPreviewId
    property int displayingFileType: -1
    property string placeholderText: qsTr("Текст сообщения")
    property string displayingTitleText
    readonly property alias textDocument: editor.textDocument
    readonly property alias selectionStart: editor.selectionStart
    readonly property alias selectionEnd: editor.selectionEnd
    property alias cursorPosition: editor.cursorPosition
    // The handler kept in step with the editor's text: it offers the spelling fixes.
    property TextInputHandler spellcheckHandler: null
    readonly property point cursorGlobalPoint: editor.textArea.mapToGlobal(
        editor.cursorRectangle.x, editor.cursorRectangle.y)
    property bool mentioning: false
    property Item tabFocusItem
    property Item backtabFocusItem
    property alias textFormat: editor.textFormat
    property bool textFormattingEnabled: false

    readonly property bool smsMode: isSms || currentNumber !== ""
    readonly property bool extChatOptionsAvailable: !isSms && currentNumber === "" && editor.length === 0
        && sendMode !== Utils.Edit && sendMode !== Utils.Forward && sendMode !== Utils.Reply
    readonly property bool voiceVisible: extChatOptionsAvailable && voiceAvailable
    readonly property bool pollVisible: extChatOptionsAvailable && pollAvailable
    readonly property bool editAttachmentVisible: sendMode === Utils.Edit && displayingFileType >= 0
    readonly property bool editImagePreviewVisible: editAttachmentVisible
        && (displayingFileType === Utils.Image || displayingFileType === Utils.Video)
        && displayingPreviewId !== ""
    readonly property bool displayingPanelPreviewVisible: displayingPreviewSource !== ""
        || displayingPreviewIconSource !== ""
    property bool applyPending: false

    signal send(string message)
    signal sendFile
    signal sendFax(string number)
    // The owner sets result.sent to false when the SMS was refused: the text then stays.
    signal sendSms(string message, string number, var result)
    signal numberSelected(string number)
    signal paste
    signal editingFinished
    signal upPressed
    signal downPressed
    signal copyPressed
    signal copySelectionPressed
    signal escapePressed
    signal acceptMention
    signal searchPressed
    signal displayingCancelled
    signal editFirstMessageIfPossible
    signal recordVoice
    signal emojiClicked
    signal createPollClicked
    signal formatBold
    signal formatItalic
    signal formatUnderline
    signal formatStrikethrough
    signal clearFormatting
    signal resetTextFormattingState
    signal displayingInputTextApplyStarted
    signal displayingInputTextApplied

    function clear() {
        resetTextFormattingState()
        editor.clear()
    }

    function pasteFromClipboard() {
        editor.paste()
    }

    function setMessageText(text: string) {
        resetTextFormattingState()
        editor.text = text
        editor.cursorPosition = editor.length
    }

    // Plain text as it stands: the editor holds rich text, so markup in it stays characters
    // and its line breaks and runs of spaces stay too.
    function setPlainMessageText(text: string) {
        if (editor.textFormat === TextEdit.PlainText || text === "") {
            setMessageText(text)
            return
        }
        const escaped = text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        setMessageText("<span style=\"white-space: pre-wrap\">" + escaped + "</span>")
    }

    function applyDisplayingInputText() {
        displayingInputTextApplyStarted()
        // The message's own text, plain.
        setPlainMessageText(displayingTextInInput)
        displayingInputTextApplied()
    }

    // One pending apply at a time, on the next turn of the event loop.
    function scheduleDisplayingInputTextApply() {
        if (applyPending)
            return
        applyPending = true
        // Qt 6.4's type information declares callLater a property, not a method.
        Qt.callLater(() => { // qmllint disable type
            root.applyPending = false
            if (root.sendMode === Utils.Edit) {
                root.applyDisplayingInputText()
                root.forceEditorFocus()
            }
        })
    }

    function removeText(position: int, length: int) {
        editor.textArea.remove(position, position + length)
    }

    function insertText(position: int, text: string) {
        editor.textArea.insert(position, text)
    }

    function forceEditorFocus() {
        editor.textArea.forceActiveFocus()
    }

    function submit() {
        if (mentioning) {
            acceptMention()
            return
        }
        if (currentNumber !== "") {
            const result = { sent: true }
            sendSms(editor.text, currentNumber, result)
            if (!result.sent)
                return
        } else {
            send(editor.text)
            if (!clearsOnSend)
                return
        }
        resetTextFormattingState()
        editor.clear()
    }

    function offerNumbers(numbers: var, title: string, pick: var) {
        if (numbers.length === 1) {
            pick(numbers[0])
            return
        }
        numberMenu.title = title
        numberMenu.numbers = numbers
        numberMenu.pick = pick
        numberMenu.popup()
    }

    // Answering or forwarding is chosen from a message's menu or the selection panel: the
    // keyboard comes back here so the words typed next go with it. Later in the turn, after
    // the closing menu has handed the focus back to the window.
    function scheduleEditorFocus() {
        Qt.callLater(root.forceEditorFocus) // qmllint disable type
    }

    onSendModeChanged: {
        if (sendMode === Utils.Edit)
            scheduleDisplayingInputTextApply()
        else if (sendMode === Utils.Reply || sendMode === Utils.Forward)
            scheduleEditorFocus()
    }
    // Another message answered while answering one.
    onDisplayingTextChanged: {
        if (sendMode === Utils.Reply)
            scheduleEditorFocus()
    }
    onDisplayingTextInInputChanged: {
        if (sendMode === Utils.Edit)
            scheduleDisplayingInputTextApply()
        forceEditorFocus()
    }
    onCurrentNumberChanged: numberSelected(currentNumber)
    onTextFormattingEnabledChanged: {
        if (!textFormattingEnabled)
            resetTextFormattingState()
    }

    leftPadding: Theme.scale(17)
    rightPadding: Theme.scale(17)
    topPadding: Theme.spacing
    bottomPadding: Theme.spacing

    Behavior on implicitHeight {
        NumberAnimation {}
    }

    background: Rectangle {
        color: Theme.colors.primarySurface

        Rectangle {
            width: parent.width
            height: Theme.borderWidth
            color: Theme.colors.borderField
        }
    }

    Menu {
        id: numberMenu

        property var numbers: []
        property var pick: null

        function choose(number: string) {
            const callback = numberMenu.pick
            if (callback)
                callback(number)
        }

        Instantiator {
            model: numberMenu.numbers

            MenuItem {
                required property string modelData

                objectName: "numberChoice_" + modelData
                text: modelData
                Accessible.name: text
                // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                onTriggered: numberMenu.choose(modelData) // qmllint disable unqualified
            }

            onObjectAdded: (index, object) => numberMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => numberMenu.removeItem(object)
        }

        MenuItem {
            text: numberMenu.title
            enabled: false
        }

        MenuSeparator {}
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.smallSpacing

        // What is being edited, replied to or forwarded.
        RowLayout {
            Layout.fillWidth: true
            visible: root.sendMode !== Utils.None
            spacing: Theme.spacing

            Icon {
                width: Theme.iconSize
                height: Theme.iconSize
                color: Theme.colors.accent
                name: root.sendMode === Utils.Edit ? "icons/edit"
                    : root.sendMode === Utils.Reply ? "icons/reply" : "icons/forward"
            }

            MessagePanelPreview {
                visible: root.displayingPanelPreviewVisible
                previewSource: root.displayingPreviewSource
                iconSource: root.displayingPreviewIconSource
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.displayingTitleText
                    color: Theme.colors.accent
                    font: Theme.fonts.smallMediumText
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }

                Label {
                    id: displayed

                    objectName: "displayingText"
                    Layout.fillWidth: true
                    textFormat: Text.RichText
                    font: Theme.fonts.smallText
                    text: Utils.getEmojiElidedRichText(root.displayingText, font, width)
                    // Read out as the words (plain text), not the markup that draws them.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.displayingText
                }
            }

            IconButton {
                name: "icons/clear"
                toolTip: qsTr("Отменить редактирование")
                onClicked: root.displayingCancelled()
            }
        }

        // The number an SMS goes to.
        RowLayout {
            Layout.fillWidth: true
            visible: root.isSms || root.currentNumber !== ""
            spacing: Theme.spacing

            Hint {
                visible: root.isSms
                text: root.messageType
            }

            Hint {
                visible: !root.isSms
                text: qsTr("SMS-сообщение на номер:")
            }

            Label {
                visible: !root.isSms
                text: root.currentNumber
                font: Theme.fonts.smallMediumText
            }

            Item {
                Layout.fillWidth: true
            }

            SmsLengthHint {
                id: lengthHint

                visible: root.smsMode || editor.length > 0
                message: editor.text
            }

            Hint {
                visible: lengthHint.visible
                text: qsTr("SMS: %1").arg(lengthHint.messageCount)
            }

            IconButton {
                visible: !root.isSms && root.chatAvailable
                name: "icons/clear"
                toolTip: qsTr("Очистить номер")
                onClicked: root.currentNumber = ""
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            IconButton {
                Layout.alignment: Qt.AlignBottom
                visible: !root.smsMode && root.sendFileAvailable
                name: "icons/attach"
                toolTip: qsTr("Отправить файл")
                onClicked: {
                    root.sendFile()
                    root.forceEditorFocus()
                }
            }

            EmbedEditor {
                id: editor

                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(implicitHeight, root.editorMaximumHeight)
                Layout.minimumHeight: Theme.iconSize + 2 * Theme.smallSpacing
                placeholderText: root.placeholderText
                maximumLength: root.smsMode ? 280 : 64000
                externalActionsHandler: !root.smsMode
                forwardUpAndDown: root.mentioning
                // Enter sends unless the profile asks for Ctrl+Enter; before the profile is
                // read (or without one) Enter still sends.
                acceptKey: ProfileSettings?.Chat?.SendKey === "Ctrl+Enter"
                    ? Editor.AcceptKey.ControlEnter : Editor.AcceptKey.Enter
                spellcheckHandler: root.spellcheckHandler
                textFormattingEnabled: root.textFormattingEnabled
                tabFocusItem: root.tabFocusItem
                backtabFocusItem: root.backtabFocusItem
                textArea.topPadding: Theme.smallSpacing
                textArea.bottomPadding: Theme.smallSpacing

                onAccepted: root.submit()
                onEscapePressed: {
                    if (length > 0) {
                        root.resetTextFormattingState()
                        clear()
                    } else if (root.currentNumber === "") {
                        root.escapePressed()
                    }
                    if (root.currentNumber !== "" && root.chatAvailable)
                        root.currentNumber = ""
                    if (root.sendMode !== Utils.None)
                        root.displayingCancelled()
                }
                onUpPressed: root.upPressed()
                onDownPressed: root.downPressed()
                onPastePressed: root.paste()
                onCopyPressed: root.copyPressed()
                onCopySelectionPressed: root.copySelectionPressed()
                onEditingFinished: root.editingFinished()
                onSearchPressed: root.searchPressed()
                onFormatBold: root.formatBold()
                onFormatItalic: root.formatItalic()
                onFormatUnderline: root.formatUnderline()
                onFormatStrikethrough: root.formatStrikethrough()
                onClearFormatting: root.clearFormatting()

                textArea.Keys.onUpPressed: event => {
                    if (root.mentioning) {
                        root.upPressed()
                        return
                    }
                    if (editor.length === 0) {
                        root.editFirstMessageIfPossible()
                        if (root.sendMode === Utils.Edit)
                            return
                    }
                    const firstBreak = editor.text.indexOf("\n")
                    const onFirstLine = firstBreak < 0 || editor.cursorPosition <= firstBreak
                    if (onFirstLine && editor.cursorPosition > 0)
                        editor.cursorPosition = 0
                    else if (editor.cursorPosition === 0)
                        root.upPressed()
                    else
                        event.accepted = false
                }
                textArea.Keys.onDownPressed: event => {
                    if (root.mentioning) {
                        root.downPressed()
                        return
                    }
                    const noBreakAfter = editor.text.indexOf("\n", editor.cursorPosition) < 0
                    if (noBreakAfter && editor.cursorPosition < editor.length)
                        editor.cursorPosition = editor.length
                    else if (editor.cursorPosition === editor.length)
                        root.downPressed()
                    else
                        event.accepted = false
                }
            }

            Row {
                Layout.alignment: Qt.AlignBottom
                spacing: Theme.smallSpacing

                IconButton {
                    objectName: "createPoll"
                    visible: root.pollVisible
                    name: "icons/poll"
                    toolTip: qsTr("Создать опрос")
                    Accessible.name: toolTip
                    onClicked: root.createPollClicked()
                }

                IconButton {
                    objectName: "smsButton"
                    visible: !root.isSms && editor.length === 0 && root.smsNumbers.length > 0
                    name: "icons/sms"
                    toolTip: qsTr("SMS")
                    Accessible.name: toolTip
                    onClicked: root.offerNumbers(root.smsNumbers, qsTr("Отправить SMS"), number => {
                        root.currentNumber = number
                        root.forceEditorFocus()
                    })
                }

                IconButton {
                    objectName: "faxButton"
                    visible: !root.isSms && editor.length === 0 && root.faxNumbers.length > 0
                    name: "icons/fax"
                    toolTip: qsTr("Факс")
                    Accessible.name: toolTip
                    onClicked: root.offerNumbers(root.faxNumbers, qsTr("Отправить факс"),
                        number => root.sendFax(number))
                }

                IconButton {
                    objectName: "emojiButton"
                    visible: !root.isSms && root.currentNumber === ""
                    name: "icons/smile"
                    toolTip: qsTr("Эмодзи")
                    Accessible.name: toolTip
                    onClicked: root.emojiClicked()
                }

                IconButton {
                    objectName: "recordVoice"
                    visible: root.voiceVisible
                    name: "icons/mic"
                    toolTip: qsTr("Записать голосовое сообщение")
                    Accessible.name: toolTip
                    onClicked: root.recordVoice()
                }

                IconButton {
                    id: sendButton

                    enabled: editor.length > 0 || root.sendMode === Utils.Edit
                        || root.sendMode === Utils.Forward || root.enableSendButtonOnEmptyField
                    visible: enabled && !root.voiceVisible
                    name: "icons/send"
                    color: Theme.colors.accent
                    toolTip: qsTr("Отправить")
                    onClicked: root.submit()
                }
            }
        }
    }
}
