pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Kavro.Utils

// The results of the chat tab's search in their sections: chats, the company's public chats,
// people and messages. A click asks the host to open the row; the host decides how.
Item {
    id: root

    property alias view: list
    property alias model: list.model
    property alias currentIndex: list.currentIndex
    property alias currentItem: list.currentItem

    // A chat (group, channel, system or public) by its account; a public one comes with its
    // record to create it locally.
    signal conversationChosen(string account, int chatType, bool isPublic, int row)
    // A one-to-one chat with a person, by contact and account.
    signal contactChatChosen(string contactId, string account)
    // A person without a chat account.
    signal contactChosen(string contactId)
    // A found message of a chat.
    signal messageChosen(string account, string messageId, double messageDate)

    objectName: "chatSearchView"

    function activate(row: int, account: string, contactId: string, chatType: int,
                      isPublic: bool, messageId: string, messageDate: double) {
        if (chatType === Utils.Group || chatType === Utils.Channel || chatType === Utils.System)
            root.conversationChosen(account, chatType, isPublic, row)
        else if (account !== "")
            root.contactChatChosen(contactId, account)
        else
            root.contactChosen(contactId)
        if (messageId !== "" && messageDate > 0)
            root.messageChosen(account, messageId, messageDate)
    }

    ChatSearchSections {
        id: sections
    }

    ListView {
        id: list

        anchors.fill: parent
        clip: true
        pixelAligned: true
        flickDeceleration: 30000
        maximumFlickVelocity: Theme.maximumFlickVelocity
        highlightMoveDuration: 0
        highlightResizeDuration: 0
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        Accessible.name: qsTr("Результаты поиска")
        ScrollBar.vertical: ScrollBar {
            minimumSize: 0.1
        }

        highlight: Rectangle {
            color: Theme.colors.listItemSelected
        }

        section.property: "section"
        section.labelPositioning: ViewSection.CurrentLabelAtStart | ViewSection.InlineLabels
        section.delegate: sections.delegate

        delegate: ConversationDelegate {
            id: row

            required property int index
            required property var model

            readonly property string account: model.account || ""
            readonly property string messageId: model.messageId || ""
            readonly property double messageDate: model.messageDate || -1

            objectName: "chatSearchRow_" + index
            width: ListView.view ? ListView.view.width : 0
            // The row's label shows plain text: a name from outside is never markup.
            text: model.text || ""
            Accessible.name: model.text || ""
            // A found message reads its text; a chat or a person its second line.
            Accessible.description: model.extendedText || ""
            searchString: model.extendedTextFilter || ""
            avatarId: model.avatarId || ""
            initials: model.initials || ""
            contactId: model.contactId || model.account || ""
            status: model.status === undefined ? Utils.Undefined : model.status
            chatType: model.chatType === undefined ? Utils.Private : model.chatType
            isFavorite: !!model.isFavorite
            lastMessage: model.extendedText || ""
            lastMessageIconType: model.lastMessageIconType || Utils.NoIcon
            lastMessageStatus: model.lastMessageStatus === undefined ? Utils.Unknown
                                                                      : model.lastMessageStatus
            from: model.lastMessageFrom || ""
            accountId: account
            isPinned: !!model.isPinned
            isMuted: !!model.isMuted
            isMentioned: !!model.isMentioned
            unreadCount: model.unreadCount || 0
            time: model.date || ""
            typing: !!model.typing
            talking: !!model.talking
            isPublic: !!model.isPublic
            highlighted: ListView.isCurrentItem
            onClicked: {
                list.currentIndex = index
                root.activate(index, account, model.contactId || "", chatType, isPublic,
                              messageId, messageDate)
            }
        }
    }

    ReturnButton {
        objectName: "chatSearchReturnButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.largeSpacing
        up: true
        active: list.visibleArea.yPosition * list.contentHeight > Theme.implicitDelegateHeight
        onClicked: list.positionViewAtBeginning()
    }
}
