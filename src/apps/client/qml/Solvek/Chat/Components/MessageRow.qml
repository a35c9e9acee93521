pragma ComponentBehavior: Bound

import QtQuick
import Solvek.Conversations

// What every row of a conversation is, whatever it shows: the row's roles, the list it
// belongs to and the report of whether it is on screen. The list picks one delegate per
// kind of row (MessageDelegateChooser); each builds only what its kind shows.
Item {
    id: root

    required property int index
    required property string identifier
    required property int type
    required property string text
    required property var model

    // Shared by the rows of one list; each value below may also be set on its own.
    property MessageRowHost host: null
    // The list the row belongs to.
    property MessageListModel messages: root.host ? root.host.messages : null
    property bool multiUser: root.host ? root.host.multiUser : false
    property int memberCount: root.host ? root.host.memberCount : 0
    property bool selectionActive: root.host ? root.host.selectionActive : false

    readonly property bool separator: root.type === MessageKind.Section
    readonly property bool event: root.type === MessageKind.Event || root.type === MessageKind.Deleted
        || root.type === MessageKind.ChatVideoCall
    readonly property bool outgoing: root.model.outgoing === true
    readonly property bool selected: root.model.selected === true
    // Day separators and the unread marker are no messages: nobody reads them.
    property bool reportsVisibility: !root.separator

    signal reactionPanelRequested(string messageId, int rowHint, real x, real y)
    signal saveAsRequested(string messageId, int rowHint, string fileName, bool voice)
    signal forwardRequested(string messageId, int rowHint)
    signal deleteRequested(string messageId, int rowHint)
    signal pinRequested(string messageId, int rowHint, bool pin)
    signal selectionMenuRequested(real x, real y)

    onReactionPanelRequested: (messageId, rowHint, x, y) => {
        if (root.host)
            root.host.reactionPanelRequested(messageId, rowHint, root, x, y)
    }
    onSaveAsRequested: (messageId, rowHint, fileName, voice) => {
        if (root.host)
            root.host.saveAsRequested(messageId, rowHint, fileName, voice)
    }
    onForwardRequested: (messageId, rowHint) => {
        if (root.host)
            root.host.forwardRequested(messageId, rowHint)
    }
    onDeleteRequested: (messageId, rowHint) => {
        if (root.host)
            root.host.deleteRequested(messageId, rowHint)
    }
    onPinRequested: (messageId, rowHint, pin) => {
        if (root.host)
            root.host.pinRequested(messageId, rowHint, pin)
    }
    onSelectionMenuRequested: (x, y) => {
        if (root.host)
            root.host.selectionMenuRequested(root, x, y)
    }

    // What the user does to the row's message goes to its list model; only what asks the page
    // for a dialog or a menu goes to the host (the signals above).
    function requestOpenLink(link: string) {
        root.messages.openLink(link)
    }
    function requestJoinCall(link: string) {
        root.messages.openLink(link)
    }
    function requestOpenFile() {
        root.messages.openFile(root.identifier, root.index)
    }
    function requestFileAction() {
        root.messages.fileAction(root.identifier, root.index)
    }
    function requestShowGeo() {
        root.messages.showGeo(root.identifier, root.index)
    }
    function requestShowContact() {
        root.messages.showContact(root.identifier, root.index)
    }
    // The author's contact card.
    function requestShowSender() {
        root.messages.showSender(root.identifier, root.index)
    }
    function requestShowInFolder() {
        root.messages.showInFolder(root.identifier, root.index)
    }
    function requestResend() {
        root.messages.resend(root.identifier, root.index)
    }
    function requestOpenChatVcs() {
        root.messages.openChatVcs(root.identifier, root.index)
    }
    function requestVotePoll(option: int) {
        root.messages.votePoll(root.identifier, root.index, option)
    }
    function requestReaction(emoji: string) {
        root.messages.sendReaction(root.identifier, root.index, emoji)
    }
    // Who reacted to the message: the list asks the service, the reactionDetails role follows.
    function requestReactionDetails() {
        root.messages.requestReactionDetails(root.identifier, root.index)
    }
    function requestCopyText() {
        root.messages.copyMessage(root.identifier, root.index)
    }
    function requestCopyLink(link: string) {
        root.messages.copyLink(link)
    }
    // The quoted message is loaded and shown.
    function requestShowReply(replyId: string) {
        root.messages.loadMessagesTillReply(root.identifier)
    }
    function requestReply() {
        root.messages.startReplyingMessage(root.identifier, root.index)
    }
    function requestEdit() {
        root.messages.startEditingMessage(root.identifier, root.index)
    }
    function requestSelectMessage() {
        root.messages.activateSelection(root.identifier, root.index)
    }
    function requestStoreSelection(selected: bool) {
        root.messages.storeSelection(root.identifier, root.index, selected)
    }
    function requestClearSelection() {
        root.messages.clearSelection()
    }
    function requestVisibility(messageId: string, rowHint: int, visible: bool) {
        root.messages.updateMessageVisibility(messageId, rowHint, visible)
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    objectName: root.separator ? "separator_" + root.index : "message_" + root.identifier

    TapHandler {
        enabled: root.host !== null && root.host.opensOnTap && !root.selectionActive
            && !root.separator
        acceptedButtons: Qt.LeftButton
        onTapped: root.host.openRequested(root.identifier)
    }

    // Within the list's visible area (a row built ahead in the cache buffer is not), on a
    // page that is shown. A message counts as seen only after it stayed on screen a while.
    readonly property bool onScreen: {
        const view = root.ListView.view
        if (!root.visible)
            return false
        return !view || (root.y + root.height > view.contentY
                         && root.y < view.contentY + view.height)
    }

    // The message the model was last told is on screen ("" for none) and its row then: each
    // change reaches it once. The list reuses rows, so a row may show another message while
    // it stays on screen; the message it showed is then told it is gone.
    property string reportedIdentifier: ""
    property int reportedIndex: -1

    function reportOnScreen(on: bool) {
        if (!root.messages)
            return
        const shown = on && root.reportsVisibility ? root.identifier : ""
        if (shown === root.reportedIdentifier)
            return
        if (root.reportedIdentifier !== "")
            root.requestVisibility(root.reportedIdentifier, root.reportedIndex, false)
        root.reportedIdentifier = shown
        root.reportedIndex = root.index
        if (shown !== "")
            root.requestVisibility(shown, root.index, true)
    }

    // Put aside by the list for a later row: what was open for this message is closed. Until
    // the row is used again it is hidden (the list only stops drawing it), so that neither
    // the mouse nor a screen reader finds a message that left the list.
    signal pooled()

    property bool inPool: false

    visible: !root.inPool
    ListView.onPooled: {
        root.inPool = true
        root.pooled()
    }
    ListView.onReused: root.inPool = false
    onOnScreenChanged: reportOnScreen(root.onScreen)
    // (Not while the row is being made: its roles arrive one by one.)
    onIdentifierChanged: {
        if (root.reportedIdentifier !== "")
            reportOnScreen(root.onScreen)
    }
    Component.onCompleted: reportOnScreen(root.onScreen)
    Component.onDestruction: reportOnScreen(false)
}
