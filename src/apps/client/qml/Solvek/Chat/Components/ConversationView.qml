pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Kavro.Components
import Kavro.Glue
import Solvek.Conversations
import Solvek.Composer

// The message side of a chat: the messages of the conversation `conversationId`, newest at
// the bottom, paged both ways while scrolling, and the composer with its draft, files,
// polls and voice messages. The chat tab sets conversationId when a chat is chosen.
Item {
    id: root

    // The chat list's open chat, which the values below follow unless set on their own.
    property OpenChat chat: null
    // The chat library's identifier of the conversation shown; empty shows nothing.
    property string conversationId: root.chat ? root.chat.account : ""
    // The chat's members: the read marks' list tells how many of them read a message.
    property int memberCount: root.chat ? root.chat.memberCount : 0
    // The message to open at (a search result); empty opens at the first unread message.
    property string messageId
    readonly property alias messages: messageModel
    readonly property alias composer: chatInput
    // The "@" query being typed; the chat tab's mention pop-up shows members for it and
    // calls applyMention with the chosen one.
    readonly property string mentionQuery: chatInput.mentionQuery
    // For a scripted host: the conversation a view without a chat tab opens by itself.
    property bool showsComposer: true
    // A customer inquiry: no deleting, voice messages or polls.
    property bool mccMode: false
    // Off: a message the list asks to show is handed to the host (foundMessageShown), which
    // positions the messages itself through messageList.
    property bool positionsFoundMessages: true
    readonly property alias messageList: messageView.list

    signal mentionActivated(string account)
    signal foundMessageShown(int index)
    // The user sent a text message (after the list took it).
    signal sendRequested(string text, var textAttributes)
    // Messages wait in the list's forward list for the user to choose where they go.
    signal forwardRequested()
    // The list asks for a chat to be shown (one made for a forward, for instance).
    signal conversationRequested(string account)
    // A chat meeting that is over: its record in the call history, on the given day.
    signal openCallLog(string sid, date day)
    // The user chose the number an SMS of this chat goes to (empty: back to chat messages).
    signal numberSelected(string number)

    // The numbers of the chat's contact an SMS may go to; the composer offers them.
    property var smsNumbers: root.chat ? root.chat.smsNumbers : []
    // The open row's fax numbers; a view without a row offers its conversation's own number.
    property var faxNumbers: root.chat ? root.chat.faxNumbers : []
    // The number the chat list chose for this chat's SMS (an SMS link, the chat's menu).
    property string smsDestination
    // The chat's unread count, on the button back to the newest messages ("0" or empty: none).
    property string notification: root.chat ? String(root.chat.unreadCount) : ""
    // The unread messages mentioning or answering the user, from the chat list.
    property var unreadMentionsOrReplies: root.chat ? root.chat.unreadMentionsOrReplies : []
    // The mentions gathered while the newest messages were out of sight, and those already
    // visited through the mention button.
    property alias pendingMentions: messageView.pendingMentions
    property alias watchedMentions: messageView.watchedMentions
    readonly property alias unvisitedMentions: messageView.unvisitedMentions

    function resetMentionsAndReplies() {
        messageView.resetMentionsAndReplies()
    }

    // The delete dialog for one message, or for the selection when messageId is empty.
    function askDelete(messageId: string, rowHint: int) {
        if (messageId !== "") {
            deleteDialog.allowDeleteForAll = messageModel.checkAllowDeleteForAll(messageId, rowHint)
            messageModel.prepareMessageToDelete(messageId, rowHint)
        } else {
            deleteDialog.allowDeleteForAll = messageModel.checkAllowDeleteForAll()
        }
        deleteDialog.messageId = messageId
        deleteDialog.open()
    }

    function applyMention(account: string, name: string): bool {
        return chatInput.applyMention(account, name)
    }

    // Puts text, mentions and attributes (UTF-16 positions) back into the composer and the
    // draft, without telling the chat that the user is typing.
    function restoreComposer(state: var) {
        chatInput.updating = true
        chatInput.input.setPlainMessageText(state.text)
        messageModel.updateDraft(state.text)
        chatInput.updating = false
        chatInput.handler.setUtf16Mentions(state.mentions)
        chatInput.handler.SetUtf16TextAttributes(state.attributes)
    }

    function restoreDraft() {
        chatInput.updating = true
        chatInput.input.setPlainMessageText(messageModel.getDraft())
        chatInput.handler.RestoreTextStateFromModel()
        chatInput.updating = false
    }

    objectName: "conversationView"
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Переписка %1").arg(messageModel.conversationTitle)

    // The page of every pinned message covers the chat while open.
    property bool pinnedPageOpen: false

    // The message each conversation was left at, so that it reopens there.
    property var savedPositions: ({})
    property string shownConversation

    function centerMessageId(): string {
        const list = messageView.list
        const id = messageView.messageIdAt(list.indexAt(list.width / 2,
            list.contentY + list.height / 2))
        return id === "date" || id === "new" ? "" : id
    }

    // Shows the search in the chat and puts the cursor there.
    function openSearch() {
        searchPanel.visible = true
        searchPanel.focusSearch()
    }

    // Moves the list to the i-th match (newest first); the list reports its row.
    function positionOnResult(i: int) {
        if (i >= searcher.ids.length)
            return
        searcher.positioning = true
        messageModel.loadSearchResult(searcher.ids[i])
    }

    // A voice message is being recorded or converted for the open chat.
    readonly property bool recordingVoice: recorderBar.recording

    // Starts a voice message. A microphone missing the first time is asked for with the
    // permission dialog; later the recorder's own notice says it is missing. A device that is
    // there but cannot record is found by trying it.
    function recordVoice() {
        Tracker.sendEvent("Voice", "record")
        if (!recorderBar.hasMicrophone()) {
            microphoneChecker.showMicrophonePermission = true
            if (microphoneChecker.showMicrophonePermission)
                return
        } else {
            microphoneChecker.check()
        }
        recorderBar.start()
    }

    // Runs action now, or once the user agreed to drop the voice message being recorded.
    function confirmLeave(reason: string, action: var) {
        if (recorderBar.recording)
            recorderBar.showCancelWarning(reason, action)
        else
            action()
    }

    function openConversation() {
        // A recording belongs to the chat it was started in: it never goes to the next one.
        if (recorderBar.recording)
            recorderBar.cancel()
        root.pinnedPageOpen = false
        root.resetMentionsAndReplies()
        searchPanel.visible = false
        searcher.clear()
        pinnedPanel.setConversation(root.conversationId)
        if (root.shownConversation !== "") {
            const left = messageView.atYEnd ? "" : root.centerMessageId()
            messageModel.saveCache(left)
            root.savedPositions[root.shownConversation] = left
        }
        root.shownConversation = root.conversationId
        messageModel.setConversation(root.conversationId,
            root.messageId !== "" ? root.messageId : (root.savedPositions[root.conversationId] || ""))
        root.restoreDraft()
        const unread = messageModel.getFirstUnread()
        if (root.messageId === "" && unread >= 0)
            messageView.posViewAtIndex(unread, ListView.Contain)
    }

    onConversationIdChanged: root.openConversation()
    Component.onCompleted: {
        if (root.conversationId !== "")
            root.openConversation()
    }

    MessageListModel {
        id: messageModel

        objectName: "messageListModel"
        mccMode: root.mccMode
        imageTextPasteChooser: pasteChooser
        onShowImageTextPasteChooser: pasteChooserDialog.open()
        onShowMessage: index => {
            if (root.positionsFoundMessages)
                messageView.posViewAtIndex(index, ListView.Center)
            else
                root.foundMessageShown(index)
            searcher.positioning = false
        }
        onDraftTextChanged: root.restoreDraft()
        onMentionActivated: account => root.mentionActivated(account)
        onShowConversation: account => root.conversationRequested(account)
        onShowMessageDialog: text => {
            notice.text = text
            notice.open()
        }
        onShowSendFilesDialog: (urls, needCleanup) => sendFilesDialog.offer(urls, needCleanup)
        onShowSendImageDialog: url => sendFilesDialog.offer([url], false)
        onJoinToChatByLinkFinished: hadErrors => {
            if (!hadErrors)
                return
            notice.text = qsTr("Повторите попытку входа или запросите ссылку у администратора чата")
            notice.open()
        }
        onOpenCallLog: (sid, day) => root.openCallLog(sid, day)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchPanel {
            id: searchPanel

            Layout.fillWidth: true
            visible: false
            busy: searcher.searching || searcher.positioning
            totalMatches: searcher.totalCount
            onVisibleChanged: {
                searchPanel.clear()
                if (!searchPanel.visible)
                    chatInput.input.forceEditorFocus()
            }
            onSearch: text => {
                searchPanel.currentMatch = 0
                searcher.search(text, root.conversationId, messageModel.getMaxSid())
            }
            // Towards older messages: the next page is asked for when the loaded ones end.
            onNextResult: {
                if (searchPanel.currentMatch >= searchPanel.totalMatches)
                    return
                if (searchPanel.currentMatch >= searcher.ids.length) {
                    searcher.searchMore()
                    return
                }
                searchPanel.currentMatch += 1
                root.positionOnResult(searchPanel.currentMatch - 1)
            }
            onPreviousResult: {
                if (searchPanel.currentMatch <= 1)
                    return
                searchPanel.currentMatch -= 1
                root.positionOnResult(searchPanel.currentMatch - 1)
            }

            MessageSearcher {
                id: searcher

                property bool positioning: false

                onIdsChanged: {
                    if (searcher.searchingMore)
                        return
                    searchPanel.currentMatch = searcher.ids.length > 0 ? 1 : 0
                    if (searchPanel.currentMatch > 0)
                        root.positionOnResult(0)
                }
                onSearchingMoreChanged: {
                    if (searcher.searchingMore || searchPanel.currentMatch >= searcher.ids.length)
                        return
                    searchPanel.currentMatch += 1
                    root.positionOnResult(searchPanel.currentMatch - 1)
                }
            }
        }

        PinnedMessagesPanel {
            id: pinnedPanel

            Layout.fillWidth: true
            onGoToMessage: sid => messageModel.loadSearchResult(sid)
            onShowPinned: root.pinnedPageOpen = true
        }

        ChatMessageView {
            id: messageView

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: messageModel
            busy: messageModel.busy
            conversationMemberCount: root.memberCount
            notification: root.notification
            unreadMentionsOrReplies: root.unreadMentionsOrReplies
            popupArea: root
            onItemSelectionChanged: (messageId, rowHint, selected) => messageModel.storeSelection(
                messageId, rowHint, selected)
            onClearSelection: messageModel.clearSelection()
            onDeleteMessages: root.askDelete("", -1)
            onDeleteMessage: (messageId, rowHint) => root.askDelete(messageId, rowHint)
            onEditMessage: (messageId, rowHint) => messageModel.startEditingMessage(messageId,
                rowHint)
            onReplyMessage: (messageId, rowHint) => messageModel.startReplyingMessage(messageId,
                rowHint)
            onForwardMessages: {
                messageModel.prepareForwardMessages()
                root.forwardRequested()
            }
            onForwardMessage: (messageId, rowHint) => {
                messageModel.prepareForwardMessage(messageId, rowHint)
                root.forwardRequested()
            }
            onSaveFileAs: (messageId, rowHint, fileName, voice) => {
                saveDialog.messageId = messageId
                saveDialog.rowHint = rowHint
                saveDialog.voice = voice
                saveDialog.selectedFile = messageModel.saveTarget(fileName)
                saveDialog.open()
            }
            onSendReaction: (messageId, rowHint, emoji) => messageModel.sendReaction(messageId,
                rowHint, emoji)
            onPin: (messageId, rowHint, notify) => messageModel.pinMessage(messageId, rowHint,
                notify)
            onShowMessageById: sid => messageModel.loadSearchResult(sid)
        }

        SelectionPanel {
            Layout.fillWidth: true
            visible: messageModel.selectionMode === Utils.Active
            countOfSelectedMessages: messageModel.countOfSelectedMessages
            deleteVisible: !messageModel.mccMode
            // An inquiry's messages stay with it.
            forwardVisible: !messageModel.mccMode
            onCountOfSelectedMessagesChanged: {
                allowForward = messageModel.checkSelectionAllowForward()
                allowDelete = messageModel.checkSelectionAllowDelete()
            }
            onDeleteMessages: root.askDelete("", -1)
            onForwardMessages: {
                messageModel.prepareForwardMessages()
                root.forwardRequested()
            }
            onCopyTextFromMessages: {
                messageModel.copySelection()
                messageModel.clearSelection()
            }
        }

        VoiceRecorderBar {
            id: recorderBar

            objectName: "voiceRecorderBar"
            Layout.fillWidth: true
            Layout.margins: Theme.spacing
            onVoiceReady: (fileName, durationMs) => messageModel.sendVoice(fileName, durationMs)
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.showsComposer && !recorderBar.recording && root.conversationId !== ""
                && messageModel.selectionMode !== Utils.Active
            spacing: Theme.smallSpacing

            ChatInput {
                id: chatInput

                Layout.fillWidth: true
                model: messageModel
                textFormattingEnabled: messageModel.allowTextFormatting
                input.voiceAvailable: !root.mccMode
                input.pollAvailable: messageModel.isMultiUser && !root.mccMode
                input.smsNumbers: root.smsNumbers
                // A picture or files on the clipboard are offered for sending.
                onPasteRequested: result => result.taken = messageModel.paste()
                onSendFileRequested: fileDialog.open()
                onSendRequested: (text, textAttributes) => {
                    if (messageModel.sendMessage(text, textAttributes)) {
                        chatInput.updating = true
                        chatInput.input.clear()
                        chatInput.updating = false
                        root.sendRequested(text, textAttributes)
                    }
                }
            }
        }
    }

    Connections {
        target: chatInput.input

        function onTextChanged() {
            if (chatInput.updating)
                return
            const text = chatInput.handler.getUnicodeText()
            messageModel.updateDraft(text)
            // Only words the person typed tell the others; an emptied composer does not.
            if (text !== "")
                messageModel.startTyping()
        }

        function onSendSms(message: string, number: string, result: var) {
            result.sent = messageModel.sendSms(message, number)
        }

        function onSendFax(number: string) {
            messageModel.sendFax(number)
        }

        function onCreatePollClicked() {
            pollDialog.reset()
            pollDialog.open()
        }

        function onRecordVoice() {
            root.recordVoice()
        }

        function onNumberSelected(number: string) {
            root.numberSelected(number)
        }

        function onEmojiClicked() {
            const panel = messageView.emojiPanel
            panel.reactTo = ""
            panel.x = Math.max(0, root.width - panel.width - Theme.spacing)
            panel.y = Math.max(0, root.height - panel.height - chatInput.height - Theme.spacing)
            panel.open()
        }

        function onUpPressed() {
            if (mentionPopup.opened)
                mentionPopup.moveUp()
        }

        function onDownPressed() {
            if (mentionPopup.opened)
                mentionPopup.moveDown()
        }

        // Taken before the input drops its query, while the pop-up still shows the choice.
        function onAcceptMention() {
            if (mentionPopup.opened)
                mentionPopup.acceptMention()
        }

        function onEscapePressed() {
            mentionPopup.close()
        }

        function onDisplayingCancelled() {
            const editing = messageModel.sendMode === Utils.Edit
            messageModel.cancelDisplayingMessage()
            if (editing)
                root.restoreDraft()
        }

        function onEditFirstMessageIfPossible() {
            messageModel.editFirstMessageIfPossible()
        }

        // The edited message's text comes in with its mentions and formatting, unseen by
        // the draft.
        function onDisplayingInputTextApplyStarted() {
            chatInput.updating = true
        }

        function onDisplayingInputTextApplied() {
            chatInput.handler.RestoreTextStateFromModel()
            chatInput.updating = false
        }
    }

    // The composer's panel shows the message being edited, answered or forwarded.
    Binding {
        target: chatInput.input
        property: "sendMode"
        value: messageModel.sendMode
    }

    Binding {
        target: chatInput.input
        property: "displayingTitleText"
        value: messageModel.displayingTitle
    }

    Binding {
        target: chatInput.input
        property: "displayingText"
        value: messageModel.displayingText
    }

    Binding {
        target: chatInput.input
        property: "displayingTextInInput"
        value: messageModel.displayingInputText
    }

    Binding {
        target: chatInput.input
        property: "displayingPreviewSource"
        value: messageModel.displayingPreviewSource
    }

    Binding {
        target: chatInput.input
        property: "displayingPreviewIconSource"
        value: messageModel.displayingPreviewIconSource
    }

    Binding {
        target: chatInput.input
        property: "displayingPreviewId"
        value: messageModel.displayingPreviewId
    }

    Binding {
        target: chatInput.input
        property: "displayingFileType"
        value: messageModel.displayingFileType
    }

    // An SMS conversation writes to its number, another one to the number chosen for its SMS;
    // a conversation with a number offers faxes.
    Binding {
        target: chatInput.input
        property: "currentNumber"
        value: messageModel.isSmsConversation ? messageModel.conversationNumber : root.smsDestination
    }

    Binding {
        target: chatInput.input
        property: "faxNumbers"
        value: root.faxNumbers.length > 0 ? root.faxNumbers
            : messageModel.conversationNumber !== "" ? [messageModel.conversationNumber] : []
    }

    // The members a "@" being typed may name, above the composer of a group chat.
    MentionPopup {
        id: mentionPopup

        // The query without its "@"; kept while the input clears it on accepting.
        property string query

        readonly property bool wanted: chatInput.mentionQuery !== "" && messageModel.isMultiUser
            && mentionPopup.count > 0

        parent: chatInput
        x: 0
        y: -mentionPopup.height
        filter: mentionPopup.query
        allowAllMention: messageModel.allowAllMention
        // Closing waits a turn: an accepting Enter clears the query before the choice is read.
        onWantedChanged: mentionPopup.wanted ? mentionPopup.open() : closeLater.restart()
        onApplyMention: (account, name) => {
            root.applyMention(account, name)
            mentionPopup.close()
        }

        Timer {
            id: closeLater

            interval: 0
            onTriggered: {
                if (!mentionPopup.wanted)
                    mentionPopup.close()
            }
        }

        Connections {
            target: chatInput

            function onMentionQueryChanged() {
                if (chatInput.mentionQuery === "")
                    return
                // Named here rather than bound: a chat named before the member list has its
                // services is not found.
                if (mentionPopup.accountId !== root.conversationId)
                    mentionPopup.accountId = root.conversationId
                mentionPopup.query = chatInput.mentionQuery.substring(1)
            }
        }
    }

    DropArea {
        anchors.fill: parent
        onEntered: drag => drag.accepted = messageModel.validateDrop(drag.urls)
        onDropped: drop => messageModel.drop(drop.urls)
    }

    UserFileDialog {
        id: fileDialog

        title: qsTr("Выберите файлы")
        fileMode: FileDialog.OpenFiles
        onAccepted: messageModel.drop(fileDialog.selectedFiles)
    }

    FileDialog {
        id: saveDialog

        property string messageId
        property int rowHint: -1
        property bool voice: false

        objectName: "saveAsDialog"
        title: voice ? qsTr("Сохранить голосовое сообщение") : qsTr("Сохранить как")
        nameFilters: voice ? [qsTr("AAC Аудио") + " (*.m4a)"] : []
        fileMode: FileDialog.SaveFile
        onAccepted: messageModel.saveFileAs(saveDialog.messageId, saveDialog.rowHint,
            String(saveDialog.selectedFile))
    }

    ImageTextPasteChooser {
        id: pasteChooser
    }

    ImageTextPasteChooserDialog {
        id: pasteChooserDialog

        anchors.centerIn: parent
        chooser: pasteChooser
    }

    SendFilesDialog {
        id: sendFilesDialog

        // What the composer held when its text went along as the comment (text, mentions and
        // attributes in UTF-16 positions); back in the composer when the dialog is left
        // without sending.
        property var handed: ({ text: "", mentions: [], attributes: [] })

        function offer(urls: var, needCleanup: bool) {
            const handler = chatInput.handler
            sendFilesDialog.handed = {
                text: handler.getUnicodeText(),
                mentions: handler.getUtf16Mentions(),
                attributes: messageModel.allowTextFormatting
                    ? handler.GetUtf16TextAttributes() : []
            }
            const kept = sendFilesDialog.handed
            sendFilesDialog.mentionEnabled = messageModel.isMultiUser
            sendFilesDialog.mentionAccountId = root.conversationId
            sendFilesDialog.setFiles(urls, kept.text, kept.mentions, kept.attributes)
            sendFilesDialog.cleanupAfterClose = needCleanup
            sendFilesDialog.open()
        }

        textFormattingEnabled: messageModel.allowTextFormatting
        sendFilesHandler: (files, text, mentions, attributes) => {
            if (!messageModel.sendFiles(files, text, mentions, attributes))
                return false
            chatInput.updating = true
            chatInput.input.clear()
            chatInput.updating = false
            sendFilesDialog.handed = { text: "", mentions: [], attributes: [] }
            return true
        }
        onCancelled: root.restoreComposer(sendFilesDialog.handed)
    }

    DeleteMessageDialog {
        id: deleteDialog

        onDeleteMessages: forAll => {
            if (deleteDialog.messageId !== "")
                messageModel.deleteMessage(forAll)
            else
                messageModel.deleteSelectedMessages(forAll)
        }
    }

    PinnedMessagesPage {
        id: pinnedPage

        anchors.fill: parent
        z: 5
        visible: root.pinnedPageOpen
        model: pinnedPanel.model
        canUnpin: pinnedPanel.allowPin && messageModel.canWrite()
        onBack: root.pinnedPageOpen = false
        onGoToMessage: sid => {
            root.pinnedPageOpen = false
            messageModel.loadSearchResult(sid)
        }
        onForwardRequested: (messageId, rowHint) => {
            messageModel.prepareForwardMessageFromAnotherModel(pinnedPanel.model, messageId, rowHint)
            root.forwardRequested()
        }
        onForwardSelectionRequested: {
            messageModel.prepareForwardMessagesFromAnotherSelection(pinnedPanel.model)
            pinnedPanel.model.clearSelection()
            root.forwardRequested()
        }
        onUnpinRequested: (messageId, rowHint) => root.askUnpin("pinned", messageId, rowHint)
        onUnpinSelectionRequested: root.askUnpin("selection", "", -1)
        onUnpinAllRequested: root.askUnpin("all", "", -1)
    }

    // Unpinning from the pinned page: one of its messages, its selection or every pin.
    function askUnpin(target: string, messageId: string, rowHint: int) {
        pinDialog.target = target
        pinDialog.messageId = messageId
        pinDialog.rowHint = rowHint
        pinDialog.pin = false
        pinDialog.unpinMultiple = target === "all"
            || (target === "selection" && pinnedPanel.model.countOfSelectedMessages > 1)
        pinDialog.unpinIsSelection = target === "selection"
        pinDialog.open()
    }

    // The pinned page's unpinning (the chat's own pins are asked by the message view).
    PinMessageDialog {
        id: pinDialog

        // Whose pins: one of the pinned page's messages ("pinned"), its selection or all.
        property string target: "pinned"

        onPinMessage: {
            if (pinDialog.target === "pinned")
                pinnedPanel.model.pinMessage(pinDialog.messageId, pinDialog.rowHint, false)
            else if (pinDialog.target === "selection")
                pinnedPanel.model.unpinSelectedMessages()
            else if (pinDialog.target === "all")
                pinnedPanel.model.unpinAllMessages()
        }
    }

    // The message view's emoji panel opened for the composer (a reaction names its message).
    Connections {
        target: messageView.emojiPanel

        function onEmojiClicked(characters: string) {
            if (messageView.emojiPanel.reactTo !== "")
                return
            chatInput.handler.insertEmoji(characters)
            chatInput.input.forceEditorFocus()
        }
    }

    // A fax from this chat's side: the sender asks for the document when a chat (this one
    // or one from the chat list) wants to send a fax, then the dialog takes the choices.
    FaxSender {
        id: faxSender

        // The glue's type lives in another module than the sender's type information names.
        glue: root.mccMode ? null : UtilityGlue // qmllint disable type
        onReadyToOpenSendFileDialog: faxDialog.open()
        onErrorOccurred: text => Utils.showNotification(Utils.Error, text, Utils.appName())
    }

    SendFaxDialog {
        id: faxDialog

        anchors.centerIn: parent
        fileName: faxSender.fileName
        weight: faxSender.fileWeight
        canSend: faxSender.canSend
        date: faxSender.date
        time: faxSender.time
        sendImmediate: faxSender.faxType === SendFax.Immediately
        onSendTypeChanged: type => faxSender.faxType = type
        onDateSelected: day => faxSender.setDate(day)
        onTimeEdited: text => faxSender.time = text
        onSendFax: faxSender.sendFax()
        onClosed: faxSender.clear()
    }

    MicrophonePermissionChecker {
        id: microphoneChecker

        onShowMicrophonePermissionChanged: {
            if (microphoneChecker.showMicrophonePermission)
                microphoneDialog.open()
        }
    }

    MicrophonePermissionDialog {
        id: microphoneDialog

        objectName: "microphonePermissionDialog"
        parent: Overlay.overlay
        settingsAvailable: microphoneChecker.settingsAvailable
        onOpenMicrophonePermission: microphoneChecker.openMicrophonePermission()
        onClosed: microphoneChecker.showMicrophonePermission = false
    }

    PollDialog {
        id: pollDialog

        anchors.centerIn: parent
        width: Math.min(parent.width, Theme.implicitDialogWidth)
        onPollCreated: (title, options) => messageModel.sendPoll(title, options)
    }

    Dialog {
        id: notice

        property alias text: noticeText.text

        objectName: "messageNotice"
        anchors.centerIn: parent
        modal: true

        Column {
            spacing: Theme.spacing

            Text {
                id: noticeText

                width: Math.min(implicitWidth, Theme.implicitDialogWidth)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.colors.text
                font: Theme.fonts.text
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Button {
                objectName: "messageNoticeOk"
                anchors.right: parent.right
                text: qsTr("ОК")
                Accessible.name: text
                onClicked: notice.close()
            }
        }
    }
}
