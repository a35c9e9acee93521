pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Kavro.Components
import Solvek.Conversations

// The frame of every message bubble: the sender's name, the forwarded mark and the quote
// above what the kind shows (the children), the link preview, reactions, read marks, time,
// delivery state and the message's buttons below it; selection, the double-click answer, the
// message's menu and the reaction picker.
MessageRow {
    id: root

    // What the kind puts in the bubble, between the quote and the link preview.
    default property alias body: content.data
    readonly property alias bubble: bubble

    // Overridden by the kinds: what the menu and the accessible name take from them.
    property string menuLink: ""
    property bool copyAllowed: false
    property bool saveAsAllowed: false
    property bool forwardAllowed: root.model.menuReplyForward === true
        && !(root.messages && root.messages.mccMode)
    // A deleted message has no menu and cannot be selected.
    property bool menuAllowed: true
    property bool selectable: true
    property bool linkPreviewShown: true
    property string accessibleText: root.text
    // The attachment's name as a save dialog offers it.
    property string fileName: {
        const path = String(root.model.mediaSource || root.model.extendedText || "")
        return path.substring(path.lastIndexOf("/") + 1)
    }

    // An incoming message of a group shows its author's picture beside the bubble.
    readonly property bool avatarShown: !root.outgoing && root.model.showAvatar === true
    readonly property int avatarSize: Theme.scale(32)
    readonly property real avatarColumn: root.avatarShown ? root.avatarSize + Theme.smallSpacing : 0

    readonly property bool allowReply: root.model.menuReplyForward === true && root.messages
        && root.messages.canWrite()

    // The menu and the reaction picker while open: their actions name this row's message, so
    // they close when the list puts the row aside for another message.
    property MessageContextMenu openedMenu: null
    property ReactionPopup openedReactions: null

    // The point (in the row's coordinates) is on the bubble or the author's picture: a press
    // there goes to the message rather than to a selection dragged beside the bubbles.
    function insideBubble(x: real, y: real): bool {
        const within = item => item.visible && x >= item.x && x < item.x + item.width
            && y >= item.y && y < item.y + item.height
        return within(bubble) || (root.senderAvatar !== null && within(root.senderAvatar))
    }

    // A double click answers the message; a selection being made ends.
    function replyByDoubleClick() {
        if (!root.allowReply)
            return
        if (root.selectionActive)
            root.requestClearSelection()
        root.requestReply()
    }

    function showReply() {
        root.requestShowReply(String(root.model.replyId || ""))
    }

    // The message's menu at the point (in the row's coordinates), made for this opening.
    function openMenu(x: real, y: real) {
        if (!root.menuAllowed)
            return
        const link = root.menuLink
        const menu = menuComponent.createObject(root, {
            messageId: root.identifier,
            hoveredLink: link.startsWith("mention://") ? "" : link,
            allowCopy: root.copyAllowed,
            allowShowInFolder: root.model.menuShowInFolder === true,
            allowSaveAs: root.saveAsAllowed,
            allowReply: root.allowReply,
            allowForward: root.forwardAllowed,
            allowSelect: root.model.menuSelect === true,
            allowPin: root.messages.pinningAllowed() && root.model.menuPin === true,
            pinned: root.messages.pinningAllowed() && root.model.isPinned === true,
            allowEdit: root.model.menuEdit === true,
            allowDelete: root.model.menuDelete === true
        }) as MessageContextMenu
        if (menu) {
            root.openedMenu = menu
            menu.popup(root, x, y)
        }
    }

    // The quick reaction picker under the item (the row's reaction button).
    function openReactions(item: Item) {
        const popup = reactionComponent.createObject(root) as ReactionPopup
        root.openedReactions = popup
        const at = item.mapToItem(root, 0, item.height)
        popup.x = Math.max(0, Math.min(at.x, root.width - popup.implicitWidth))
        popup.y = at.y
        popup.open()
    }

    implicitHeight: bubble.implicitHeight + Theme.smallSpacing

    onPooled: {
        if (root.openedMenu)
            root.openedMenu.close()
        if (root.openedReactions)
            root.openedReactions.close()
        const chips = reactionsHolder.item as ReactionChips
        if (chips && chips.popup)
            chips.popup.close()
        const marks = readMarksHolder.item as ReadMarks
        if (marks && marks.popup)
            marks.popup.close()
        doubleClickArea.lastPress = 0
    }

    Bubble {
        id: bubble

        objectName: "bubble_" + root.identifier
        anchors.right: root.outgoing ? parent.right : undefined
        anchors.left: root.outgoing ? undefined : parent.left
        anchors.leftMargin: Theme.spacing + root.avatarColumn
        anchors.rightMargin: Theme.spacing
        width: Math.min(Theme.maxBubbleWidth, root.width * 0.75 - root.avatarColumn,
            Math.max(Math.max(content.implicitWidth, footer.implicitWidth) + leftPadding + rightPadding,
                Theme.scale(120)))
        outgoing: root.outgoing
        isFaxOrSms: root.model.isSms === true
        Accessible.role: Accessible.StaticText
        Accessible.name: (root.outgoing ? qsTr("Вы") : (root.model.sender || "")) + ": "
            + root.accessibleText

        // What the kind shows follows the quote in the one layout (no layout within a
        // layout: a wrapped text's height would lag behind its width); the footer is the
        // second.
        Column {
            width: parent.width
            spacing: Theme.smallSpacing

            ColumnLayout {
                id: content

                width: parent.width
                spacing: Theme.smallSpacing

                Text {
                    visible: !root.outgoing && root.multiUser && root.model.first === true
                    text: root.model.sender || ""
                    textFormat: Text.PlainText
                    font: Theme.fonts.smallMediumText
                    color: Theme.colors.accent
                }

                // A forwarded message names whose words it carries; remote names stay text.
                RowLayout {
                    objectName: "forwardedMark"
                    Layout.fillWidth: true
                    visible: (root.model.forwardedFrom || "") !== ""
                    spacing: Theme.smallSpacing
                    Accessible.role: Accessible.StaticText
                    Accessible.name: forwardedTitle.text + ": " + forwardedAuthor.text

                    Rectangle {
                        Layout.preferredWidth: Theme.scale(2)
                        Layout.fillHeight: true
                        color: Theme.colors.accent
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Text {
                            id: forwardedTitle

                            text: qsTr("Пересланное сообщение")
                            font: Theme.fonts.smallMediumText
                            color: Theme.colors.accent
                        }

                        Text {
                            id: forwardedAuthor

                            Layout.fillWidth: true
                            text: root.model.forwardedFrom || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.fonts.smallText
                            color: Theme.colors.secondaryText
                        }
                    }
                }

                // The message answered: a click shows it, loading the chat back to it when needed.
                Text {
                    objectName: "replyQuote"
                    Layout.fillWidth: true
                    visible: (root.model.replyText || "") !== ""
                    text: (root.model.replyName || "") + ": " + (root.model.replyText || "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.colors.secondaryText
                    font: Theme.fonts.smallText
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: root.showReply()

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.showReply()
                    }
                }
            }

            ColumnLayout {
                id: footer

                width: parent.width
                spacing: Theme.smallSpacing

                // The preview of the message's first link, the reactions and the read marks
                // are made only for a message that has them: most rows have none, and a
                // bubble is built for every row that scrolls by. (A repeater of one rather
                // than a loader: this Qt's loader cannot make a component bound to this file.)
                OptionalItem {
                    id: previewHolder

                    Layout.fillWidth: true
                    Layout.preferredWidth: Math.min(implicitWidth, Theme.maxBubbleWidth)

                    Repeater {
                        // A message without a preview has an empty map.
                        model: root.linkPreviewShown && root.model.linkPreview
                            && String(root.model.linkPreview.url || "") !== "" ? 1 : 0
                        onItemAdded: (index, item) => previewHolder.item = item
                        onItemRemoved: previewHolder.item = null

                        delegate: LinkPreviewBlock {
                            width: previewHolder.width
                            preview: root.model.linkPreview
                        }
                    }
                }

                OptionalItem {
                    id: reactionsHolder

                    Layout.fillWidth: true

                    Repeater {
                        model: (root.model.reactions || []).length > 0 ? 1 : 0
                        onItemAdded: (index, item) => reactionsHolder.item = item
                        onItemRemoved: reactionsHolder.item = null

                        delegate: ReactionChips {
                            width: reactionsHolder.width
                            messageId: root.identifier
                            reactions: root.model.reactions || []
                            details: root.model.reactionDetails || ({})
                            onToggled: emoji => root.requestReaction(emoji)
                            onDetailsRequested: root.requestReactionDetails()
                        }
                    }
                }

                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: Theme.smallSpacing

                    OptionalItem {
                        id: readMarksHolder

                        Repeater {
                            model: (root.model.markReadMembers || []).length > 0 ? 1 : 0
                            onItemAdded: (index, item) => readMarksHolder.item = item
                            onItemRemoved: readMarksHolder.item = null

                            delegate: ReadMarks {
                                members: root.model.markReadMembers || []
                                totalMembers: root.memberCount
                            }
                        }
                    }

                    Text {
                        text: (root.model.isEdited === true ? qsTr("изм. ") : "") + (root.model.time || "")
                        color: Theme.colors.messageStatusText
                        font: Theme.fonts.prettySmallText
                    }

                    DeliveryStatusIcon {
                        objectName: "status_" + root.identifier
                        visible: root.outgoing
                        status: root.model.status !== undefined ? root.model.status : Utils.Unknown
                        Accessible.role: Accessible.StaticText
                        // "Sent" only once the service has acknowledged it.
                        Accessible.name: {
                            switch (status) {
                            case Utils.Sending:
                                return qsTr("Отправляется")
                            case Utils.Sent:
                                return qsTr("Отправлено")
                            case Utils.Delivered:
                                return qsTr("Доставлено")
                            case Utils.Read:
                                return qsTr("Просмотрено")
                            case Utils.Failed:
                                return qsTr("Не отправлено")
                            default:
                                return ""
                            }
                        }
                    }

                    IconButton {
                        id: reactButton

                        objectName: "react_" + root.identifier
                        visible: root.model.allowReaction === true
                        name: "icons/smile"
                        toolTip: qsTr("Поставить реакцию")
                        Accessible.name: toolTip
                        onClicked: root.openReactions(reactButton)
                    }

                    IconButton {
                        objectName: "more_" + root.identifier
                        visible: root.menuAllowed
                        name: "icons/more"
                        toolTip: qsTr("Действия с сообщением")
                        Accessible.name: toolTip
                        onClicked: root.openMenu(bubble.x + bubble.width / 2, bubble.y + bubble.height)
                    }

                    // Made only for a message that failed to go.
                    OptionalItem {
                        id: resendHolder

                        Repeater {
                            model: root.model.isFailed === true && root.outgoing ? 1 : 0
                            onItemAdded: (index, item) => resendHolder.item = item
                            onItemRemoved: resendHolder.item = null

                            delegate: IconButton {
                                objectName: "resend_" + root.identifier
                                name: "icons/refresh"
                                toolTip: qsTr("Повторить")
                                Accessible.name: toolTip
                                onClicked: root.requestResend()
                            }
                        }
                    }
                }
            }
        }
    }

    // The author's picture at the bubble's foot; a click opens their contact card. Made only
    // for the rows that show it (a reused row may stop showing it).
    property Item senderAvatar: null

    onAvatarShownChanged: root.updateSenderAvatar()
    Component.onCompleted: root.updateSenderAvatar()

    function updateSenderAvatar() {
        if (root.avatarShown && !root.senderAvatar) {
            root.senderAvatar = avatarComponent.createObject(root) as Item
        } else if (!root.avatarShown && root.senderAvatar) {
            root.senderAvatar.destroy()
            root.senderAvatar = null
        }
    }

    // A selected row is marked across its width.
    Rectangle {
        anchors.fill: parent
        z: -1
        visible: root.selected
        color: Theme.colors.accent
        opacity: 0.15
    }

    // While selecting, a click selects the row or drops it; nothing below takes it.
    MouseArea {
        objectName: "select_" + root.identifier
        anchors.fill: parent
        z: 1
        visible: root.selectionActive && root.selectable
        Accessible.role: Accessible.CheckBox
        Accessible.name: qsTr("Выбрать сообщение")
        Accessible.checkable: true
        Accessible.checked: root.selected
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.selectionMenuRequested(mouse.x, mouse.y)
            else
                root.requestStoreSelection(!root.selected)
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.replyByDoubleClick()
        }
    }

    // The right button opens the menu; the left one goes on to the text below.
    MouseArea {
        x: bubble.x
        y: bubble.y
        width: bubble.width
        height: bubble.height
        visible: root.menuAllowed
        acceptedButtons: Qt.RightButton
        // A right click on a reaction lists who reacted instead.
        onPressed: mouse => {
            const chips = reactionsHolder.item
            if (chips && chips.contains(mapToItem(chips, mouse.x, mouse.y)))
                mouse.accepted = false
        }
        onClicked: mouse => root.openMenu(bubble.x + mouse.x, bubble.y + mouse.y)
    }

    // A double click on the bubble answers it. Every press goes on to the text and buttons
    // below (which take the grab), so the second press of a pair is recognised here.
    MouseArea {
        id: doubleClickArea

        // When the last press came (ms); 0 once a pair was taken.
        property real lastPress: 0

        x: bubble.x
        y: bubble.y
        width: bubble.width
        height: bubble.height
        visible: !root.selectionActive
        acceptedButtons: Qt.LeftButton
        onPressed: mouse => {
            mouse.accepted = false
            const now = Date.now()
            if (now - doubleClickArea.lastPress <= Qt.styleHints.mouseDoubleClickInterval) {
                doubleClickArea.lastPress = 0
                root.replyByDoubleClick()
            } else {
                doubleClickArea.lastPress = now
            }
        }
    }

    Component {
        id: avatarComponent

        ChatAvatar {
            objectName: "avatar_" + root.identifier
            x: Theme.spacing
            anchors.bottom: bubble.bottom
            avatarSize: root.avatarSize
            contactId: String(root.model.contactId || root.model.avatarId || "")
            avatarId: String(root.model.avatarId || "")
            initials: String(root.model.initials || "")
            clickable: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Карточка контакта")
            Accessible.description: String(root.model.sender || "")
            Accessible.onPressAction: root.requestShowSender()
            onClicked: root.requestShowSender()
        }
    }

    Component {
        id: menuComponent

        MessageContextMenu {
            id: messageMenu

            onCopyMessage: root.requestCopyText()
            onCopyLink: link => root.requestCopyLink(link)
            onShowInFolder: root.requestShowInFolder()
            onSaveAs: root.saveAsRequested(root.identifier, root.index, root.fileName,
                root.type === MessageKind.Voice)
            onReply: root.requestReply()
            onEdit: root.requestEdit()
            onSelectMessage: root.requestSelectMessage()
            onForward: root.forwardRequested(root.identifier, root.index)
            onDel: root.deleteRequested(root.identifier, root.index)
            onPinMessage: root.pinRequested(root.identifier, root.index, !messageMenu.pinned)
            onClosed: messageMenu.destroy()
        }
    }

    Component {
        id: reactionComponent

        ReactionPopup {
            id: reactionPopup

            onEmojiClicked: characters => root.requestReaction(characters)
            onMoreRequested: root.reactionPanelRequested(root.identifier, root.index,
                reactionPopup.x, reactionPopup.y)
            onClosed: reactionPopup.destroy()
        }
    }
}
