import QtQuick
import Solvek.Conversations

// What the rows of one message list share: the list model and the chat's facts they read,
// and the requests the page answers with its own dialogs and menus (the rest of what the user
// does to a message the rows ask of the list model themselves).
QtObject {
    // The list the rows belong to: the chat's messages or its pinned ones.
    property MessageListModel messages: null
    property bool multiUser: false
    property int memberCount: 0
    // While messages are being selected a click on a row selects or drops it.
    property bool selectionActive: false
    // The pinned page: a tap on a row goes to the message in the chat.
    property bool opensOnTap: false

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
}
