pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Kavro.Components
import Solvek.Conversations.Writing

// One row of the conversation: a day separator, the unread marker, a chat event or a
// message bubble (text, file, picture, voice, poll) with its reactions and read marks.
Item {
    id: root

    required property int index
    required property string identifier
    required property string type
    required property string text
    required property var model

    // The MessageListModel the row belongs to.
    property var messages: null
    property bool multiUser: false
    property int memberCount: 0

    readonly property bool separator: root.type === "section"
    readonly property bool event: root.type === "event" || root.type === "delete"
        || root.type === "chatvideocall"
    readonly property bool chatVideoCall: root.type === "chatvideocall"
    readonly property bool outgoing: root.model.outgoing === true
    readonly property bool hasFile: root.type === "file" || root.type === "media"
        || root.type === "voice"
    // The attachment's name as a save dialog offers it.
    readonly property string fileName: {
        if (root.type === "file")
            return root.text
        const path = String(root.model.mediaSource || root.model.extendedText || "")
        return path.substring(path.lastIndexOf("/") + 1)
    }

    // While messages are being selected a click on a row selects or drops it.
    property bool selectionActive: false
    readonly property bool selected: root.model.selected === true

    // The whole emoji panel is wanted for a reaction to this message, at that point of the row.
    signal reactionPanelRequested(string messageId, int rowHint, real x, real y)
    // The user chose "Сохранить как"; the view asks where.
    signal saveAsRequested(string messageId, int rowHint, string fileName, bool voice)
    // Actions the view asks about in its dialogs first.
    signal forwardRequested(string messageId, int rowHint)
    signal deleteRequested(string messageId, int rowHint)
    signal pinRequested(string messageId, int rowHint, bool pin)
    // A right click while messages are selected: the view's menu for the selection, at that
    // point of the row.
    signal selectionMenuRequested(real x, real y)

    readonly property bool card: root.type === "geoposition" || root.type === "contact"
    readonly property bool allowReply: root.model.menuReplyForward === true && root.messages
        && root.messages.canWrite()

    // A double click answers the message; a selection being made ends.
    function replyByDoubleClick() {
        if (!root.allowReply)
            return
        if (root.selectionActive)
            root.messages.clearSelection()
        root.messages.startReplyingMessage(root.identifier, root.index)
    }

    function showReply() {
        root.messages.loadMessagesTillReply(root.identifier)
    }

    function joinMeeting() {
        root.messages.openLink(root.text)
    }

    function openCard() {
        if (root.type === "geoposition")
            root.messages.showGeo(root.identifier, root.index)
        else
            root.messages.showContact(root.identifier, root.index)
    }

    // The message's menu at the point (in the row's coordinates), made for this opening.
    function openMenu(x: real, y: real) {
        const textLink = textItem.hoveredLink !== "" ? textItem.hoveredLink
                                                     : commentItem.hoveredLink
        // An invitation's menu copies its meeting link.
        const link = root.type === "videocall" ? root.text : textLink
        const menu = menuComponent.createObject(root, {
            messageId: root.identifier,
            hoveredLink: link.startsWith("mention://") ? "" : link,
            allowCopy: textItem.visible || (root.type === "media" && root.model.isDownloaded === true),
            allowShowInFolder: root.model.menuShowInFolder === true,
            allowSaveAs: root.hasFile && root.model.isDownloaded === true,
            allowReply: root.allowReply,
            allowForward: root.model.menuReplyForward === true && !root.messages.mccMode,
            allowSelect: root.model.menuSelect === true,
            allowPin: root.messages.pinningAllowed() && root.model.menuPin === true,
            pinned: root.messages.pinningAllowed() && root.model.isPinned === true,
            allowEdit: root.model.menuEdit === true,
            allowDelete: root.model.menuDelete === true
        }) as MessageContextMenu
        if (menu)
            menu.popup(root, x, y)
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: root.separator ? separatorItem.implicitHeight
        : root.chatVideoCall ? vcsCard.implicitHeight + Theme.spacing
        : root.event ? eventText.implicitHeight + Theme.spacing
                     : bubble.implicitHeight + Theme.smallSpacing
    objectName: root.separator ? "separator_" + root.index : "message_" + root.identifier

    DateSeparator {
        id: separatorItem

        anchors.fill: parent
        visible: root.separator
        text: root.separator ? root.text : ""
        unreadMarker: root.identifier === "new"
    }

    Text {
        id: eventText

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, Theme.maxChatEventWidth)
        visible: root.event && !root.chatVideoCall
        // Event texts are made by the client with every name escaped.
        text: root.event ? root.text : ""
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.colors.secondaryText
        font: Theme.fonts.smallText
    }

    ChatVideoCallCard {
        id: vcsCard

        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.chatVideoCall
        identifier: root.identifier
        active: root.model.videoCallActive === true
        time: root.model.time || ""
        dateTime: root.model.datetime ? Qt.formatDateTime(root.model.datetime, "dd.MM.yyyy HH:mm")
            : ""
        onClicked: root.messages.openChatVcs(root.identifier, root.index)
    }

    Bubble {
        id: bubble

        objectName: "bubble_" + root.identifier
        visible: !root.separator && !root.event
        anchors.right: root.outgoing ? parent.right : undefined
        anchors.left: root.outgoing ? undefined : parent.left
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: Theme.spacing
        width: Math.min(Theme.maxBubbleWidth, root.width * 0.75,
            Math.max(content.implicitWidth + leftPadding + rightPadding, Theme.scale(120)))
        outgoing: root.outgoing
        isFaxOrSms: root.model.isSms === true
        Accessible.role: Accessible.StaticText
        Accessible.name: (root.outgoing ? qsTr("Вы") : (root.model.sender || "")) + ": "
            + (root.type === "text" ? textItem.getText(0, textItem.length) : root.text)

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
                id: replyQuote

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

            MessageText {
                id: textItem

                Layout.fillWidth: true
                Layout.preferredWidth: Math.min(implicitWidth, Theme.maxBubbleWidth)
                visible: root.type === "text"
                rich: true
                text: visible ? root.text : ""
                onLinkClicked: link => root.messages.openLink(link)
            }

            // A meeting invitation: its link opens the meeting as every meeting link does.
            RowLayout {
                objectName: "meetingInvitation_" + root.identifier
                Layout.fillWidth: true
                visible: root.type === "videocall"
                spacing: Theme.spacing

                Icon {
                    name: "icons/video-cam"
                    color: Theme.colors.accent
                }

                Text {
                    Layout.fillWidth: true
                    text: qsTr("Видеовстреча")
                    font: Theme.fonts.control
                    color: Theme.colors.text
                }

                Button {
                    objectName: "joinMeeting_" + root.identifier
                    text: qsTr("Присоединиться")
                    Accessible.name: text
                    onClicked: root.joinMeeting()
                }
            }

            // A place or a contact card: the icon and the first line open it.
            RowLayout {
                objectName: "card_" + root.identifier
                Layout.fillWidth: true
                visible: root.card
                spacing: Theme.spacing

                IconButton {
                    objectName: "cardIcon_" + root.identifier
                    name: root.type === "geoposition" ? "icons/city" : "icons/contacts"
                    toolTip: root.type === "geoposition" ? qsTr("Показать на карте")
                                                         : qsTr("Показать контакт")
                    Accessible.name: toolTip
                    onClicked: root.openCard()
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        objectName: "cardTitle_" + root.identifier
                        Layout.fillWidth: true
                        text: root.card ? root.text : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.fonts.control
                        color: Theme.colors.accent
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        Accessible.onPressAction: root.openCard()

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.openCard()
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: root.card ? (root.model.extendedText || "") : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.smallText
                        color: Theme.colors.secondaryText
                    }
                }
            }

            FileAttachment {
                Layout.fillWidth: true
                visible: root.type === "file"
                messageId: root.identifier
                fileName: root.type === "file" ? root.text : ""
                statusText: root.model.extendedText || ""
                downloaded: root.model.isDownloaded === true
                downloading: root.model.isDownloading === true
                sending: root.model.isSending === true
                failed: root.model.isFailed === true
                progress: root.model.downloadProgress || 0
                onOpenRequested: root.messages.openFile(root.identifier, root.index)
                onActionRequested: root.messages.fileAction(root.identifier, root.index)
            }

            MediaAttachment {
                visible: root.type === "media"
                messageId: root.identifier
                source: root.model.mediaSource || ""
                previewSource: root.type === "media" && (root.model.previewId || "") !== ""
                    ? "image://preview/" + root.model.previewId : ""
                mediaWidth: root.model.mediaWidth || 0
                mediaHeight: root.model.mediaHeight || 0
                maximumWidth: Math.min(Theme.scale(320), bubble.width - bubble.leftPadding * 2)
                onOpenRequested: root.messages.openFile(root.identifier, root.index)
            }

            VoiceAttachment {
                Layout.fillWidth: true
                visible: root.type === "voice"
                messageId: root.identifier
                path: root.model.extendedText || ""
                waveform: root.model.voiceWaveform || []
                durationMs: root.model.duration || 0
            }

            PollBlock {
                Layout.fillWidth: true
                visible: root.type === "poll"
                messageId: root.identifier
                title: root.type === "poll" ? root.text : ""
                options: root.model.pollOptions || []
                voted: root.model.pollVoted || 0
                hasMyVote: root.model.pollHasMyVote === true
                onVote: option => root.messages.votePoll(root.identifier, root.index, option)
            }

            MessageText {
                Layout.fillWidth: true
                visible: (root.type === "file" || root.type === "media" || root.type === "voice")
                    && (root.model.commentText || "") !== ""
                id: commentItem

                text: visible ? root.model.commentText : ""
                onLinkClicked: link => root.messages.openLink(link)
            }

            // The preview of the message's first link; a picture never shows one.
            LinkPreviewBlock {
                Layout.fillWidth: true
                Layout.preferredWidth: Math.min(implicitWidth, Theme.maxBubbleWidth)
                preview: root.type !== "media" ? root.model.linkPreview : undefined
            }

            ReactionChips {
                Layout.fillWidth: true
                messageId: root.identifier
                reactions: root.model.reactions || []
                details: root.model.reactionDetails || ({})
                onToggled: emoji => root.messages.sendReaction(root.identifier, root.index, emoji)
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Theme.smallSpacing

                ReadMarks {
                    members: root.model.markReadMembers || []
                    totalMembers: root.memberCount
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
                    name: "icons/more"
                    toolTip: qsTr("Действия с сообщением")
                    Accessible.name: toolTip
                    onClicked: root.openMenu(bubble.x + bubble.width / 2, bubble.y + bubble.height)
                }

                IconButton {
                    objectName: "resend_" + root.identifier
                    visible: root.model.isFailed === true && root.outgoing
                    name: "icons/refresh"
                    toolTip: qsTr("Повторить")
                    Accessible.name: toolTip
                    onClicked: root.messages.resend(root.identifier, root.index)
                }
            }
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
        visible: root.selectionActive && !root.separator
        Accessible.role: Accessible.CheckBox
        Accessible.name: qsTr("Выбрать сообщение")
        Accessible.checkable: true
        Accessible.checked: root.selected
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.selectionMenuRequested(mouse.x, mouse.y)
            else
                root.messages.storeSelection(root.identifier, root.index, !root.selected)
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
        visible: bubble.visible
        acceptedButtons: Qt.RightButton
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
        visible: bubble.visible && !root.selectionActive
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
        id: menuComponent

        MessageContextMenu {
            id: messageMenu

            onCopyMessage: root.messages.copyMessage(root.identifier, root.index)
            onCopyLink: link => root.messages.copyLink(link)
            onShowInFolder: root.messages.showInFolder(root.identifier, root.index)
            onSaveAs: root.saveAsRequested(root.identifier, root.index, root.fileName, root.type === "voice")
            onReply: root.messages.startReplyingMessage(root.identifier, root.index)
            onEdit: root.messages.startEditingMessage(root.identifier, root.index)
            onSelectMessage: root.messages.activateSelection(root.identifier, root.index)
            onForward: root.forwardRequested(root.identifier, root.index)
            onDel: root.deleteRequested(root.identifier, root.index)
            onPinMessage: root.pinRequested(root.identifier, root.index, !messageMenu.pinned)
            onClosed: messageMenu.destroy()
        }
    }

    // The quick reaction picker under the item (the row's reaction button).
    function openReactions(item: Item) {
        const popup = reactionComponent.createObject(root) as ReactionPopup
        const at = item.mapToItem(root, 0, item.height)
        popup.x = Math.max(0, Math.min(at.x, root.width - popup.implicitWidth))
        popup.y = at.y
        popup.open()
    }

    Component {
        id: reactionComponent

        ReactionPopup {
            id: reactionPopup

            onEmojiClicked: characters => root.messages.sendReaction(root.identifier, root.index,
                characters)
            onMoreRequested: root.reactionPanelRequested(root.identifier, root.index,
                reactionPopup.x, reactionPopup.y)
            onClosed: reactionPopup.destroy()
        }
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

    // What the model was last told: each change reaches it once.
    property bool reportedOnScreen: false

    function reportOnScreen(on) {
        if (on === root.reportedOnScreen || !root.messages || root.separator)
            return
        root.reportedOnScreen = on
        root.messages.updateMessageVisibility(root.identifier, root.index, on)
    }

    onOnScreenChanged: reportOnScreen(root.onScreen)
    Component.onCompleted: reportOnScreen(root.onScreen)
    Component.onDestruction: reportOnScreen(false)
}
