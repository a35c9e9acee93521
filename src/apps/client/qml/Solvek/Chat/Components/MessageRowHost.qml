import QtQuick

// What the rows of one message list share: the list model and the chat's facts they read,
// and the requests the page answers with its own dialogs and menus.
QtObject {
    // The MessageListModel (or the pinned messages' model) the rows belong to.
    property var messages: null
    property bool multiUser: false
    property int memberCount: 0
    // While messages are being selected a click on a row selects or drops it.
    property bool selectionActive: false
    // The pinned page: a tap on a row goes to the message in the chat.
    property bool opensOnTap: false
    // On: what the user does to a message is handed to the signals below (a message view
    // passes them on to its page); off: the rows call the list model themselves.
    property bool routesActions: false

    // The whole emoji panel is wanted for a reaction, at that point of the row.
    signal reactionPanelRequested(string messageId, int rowHint, Item row, real x, real y)
    // The user chose "Сохранить как"; the page asks where.
    signal saveAsRequested(string messageId, int rowHint, string fileName, bool voice)
    signal forwardRequested(string messageId, int rowHint)
    signal deleteRequested(string messageId, int rowHint)
    signal pinRequested(string messageId, int rowHint, bool pin)
    // A right click while messages are selected, at that point of the row.
    signal selectionMenuRequested(Item row, real x, real y)
    signal openRequested(string messageId)

    // The actions handed on while routesActions is on.
    signal itemVisibilityChanged(string messageId, int rowHint, bool visible)
    signal itemSelectionChanged(string messageId, int rowHint, bool selected)
    signal clearSelection()
    signal showSender(string messageId, int rowHint)
    signal showGeo(string messageId, int rowHint)
    signal showContact(string messageId, int rowHint)
    signal fileAction(string messageId, int rowHint)
    signal openFile(string messageId, int rowHint)
    signal showInFolder(string messageId, int rowHint)
    signal resend(string messageId, int rowHint)
    signal openLink(string link)
    signal copyText(string messageId, int rowHint)
    signal copyLink(string link)
    signal showReply(string messageId, string replyId)
    signal editMessage(string messageId, int rowHint)
    signal replyMessage(string messageId, int rowHint)
    signal selectMessage(string messageId, int rowHint)
    signal votePoll(string messageId, int rowHint, int option)
    signal sendReaction(string messageId, int rowHint, string emoji)
    signal requestReactionDetails(string messageId, int rowHint)
    signal joinCall(string link)
    signal openChatVcs(string messageId, int rowHint)
}
