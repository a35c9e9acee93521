import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils

// A row of the chat list.
BaseConversationDelegate {
    id: row

    property string time
    property string lastMessage
    property int lastMessageIconType: Utils.NoIcon
    property bool lastMessageIsDraft: false
    property bool isPinned: false
    property bool isMuted: false
    property bool isMentioned: false
    property bool isMentionMuted: false
    property string initials
    property string avatarId
    property string contactId
    property int status: Utils.Undefined
    property color avatarColor: Theme.colors.accentPositive
    property int chatType: Utils.Private
    property string imagePath
    property int unreadCount: 0
    property string from
    property bool typing: false
    property bool talking: false
    property int lastMessageStatus: Utils.Unknown
    property bool isFavorite: false
    property string searchString
    property string chatSource
    property int imageSize: 0
    property bool vcsActive: false

    // Read by the page's row menus.
    property bool available
    property bool isOpenChannel
    property string accountId
    property string description
    property string chatDescription
    property string chatJoinLink
    property bool infoClickable
    property bool videoCallAvailable
    property bool callAvailable
    property bool chatAvailable
    property bool deleteAvailable
    property bool returnAvailable
    property bool editAvailable
    property var smsNumbers: []
    property var faxNumbers: []
    property bool sharedFilesAndLinksAvailable
    property int memberCount
    property int unreadMentionsOrReplies
    property string vcsLink
    property bool isPublic
    property bool joinAvailable

    readonly property color searchTextColor: Theme.colors.white
    readonly property color highlightColor: Theme.colors.searchMatchBackground
    property string highlightedMessage
    property bool completed: false

    icon.name: chatType === Utils.Group ? "icons/chatlist-group"
        : chatType === Utils.Channel ? "icons/chatlist-channel" : ""

    // The last message with the search string marked, fitted to the label.
    function updateHighlight() {
        if (!completed || searchString === "") {
            highlightedMessage = ""
            return
        }
        const font = messageLabel.font
        const available = messageLabel.width
        const sender = from !== "" ? TextHelpers.highlightedText(Theme.colors.text,
            Utils.toHtmlEscaped(from + " ")) : ""
        const fromWidth = from !== "" ? metrics.advanceWidth(from + " ") : 0
        const spacing = 2 * metrics.advanceWidth("…")
        let result
        if (fromWidth >= available - metrics.advanceWidth(searchString) - spacing) {
            result = Utils.getHighlightedText(from + " " + lastMessage, searchString, font,
                highlightColor, available, searchTextColor)
            const colon = result.indexOf(":")
            if (colon >= 0 && from !== "" && from.split(":").length === 2) {
                const head = result.substring(0, colon).replace(/^…/, "")
                if (sender.indexOf(head) >= 0)
                    result = TextHelpers.highlightedText(Theme.colors.text, head) + result.substring(colon)
            }
        } else {
            result = sender + Utils.getHighlightedText(lastMessage, searchString, font,
                highlightColor, available - fromWidth, searchTextColor)
        }
        highlightedMessage = TextHelpers.preserveWhitespace(Utils.replaceEmojiInMarkup(result, font))
    }

    onSearchStringChanged: {
        if (!highlightTimer.running)
            highlightTimer.start()
    }
    onFromChanged: {
        if (!highlightTimer.running)
            highlightTimer.start()
    }
    Component.onCompleted: {
        completed = true
        updateHighlight()
    }
    Component.onDestruction: highlightTimer.stop()

    Timer {
        id: highlightTimer

        interval: 80
        onTriggered: row.updateHighlight()
    }

    FontMetrics {
        id: metrics

        font: messageLabel.font
    }

    avatar: Component {
        Item {
            ChatAvatar {
                anchors.fill: parent
                avatarSize: Theme.avatarSize
                // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
                contactId: row.contactId // qmllint disable unqualified
                avatarId: row.avatarId // qmllint disable unqualified
                initials: row.initials // qmllint disable unqualified
                color: row.avatarColor // qmllint disable unqualified
                type: row.chatType // qmllint disable unqualified
                imagePath: row.imagePath // qmllint disable unqualified
                imageSize: row.imagePath !== "" ? (row.imageSize > 0 ? row.imageSize : 0.7 * avatarSize) // qmllint disable unqualified
                                                : avatarSize
                isFavorite: row.isFavorite // qmllint disable unqualified
                chatSource: row.chatSource // qmllint disable unqualified
                status: row.status // qmllint disable unqualified
                showStatus: true
                statusBorderColor: row.backgroundColor.a === 0 ? Theme.colors.background // qmllint disable unqualified
                                                               : row.backgroundColor
            }

            Circle {
                x: parent.width - width + 4
                y: -4
                radius: 20
                visible: row.vcsActive // qmllint disable unqualified
                color: Theme.colors.accent
                border.width: Theme.boldBorderWidth
                border.color: Theme.colors.primarySurface

                Icon {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    name: "icons/video-small"
                    color: "white"
                }
            }
        }
    }

    additionalItems: [
        Icon {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: row.isPinned
            name: "icons/pin-enable"
        },
        Icon {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: row.isMuted
            name: "icons/notifications-off"
        },
        Text {
            text: row.time
            font: Theme.fonts.verySmallText
            color: Theme.colors.darkGrey
            textFormat: Text.PlainText
        }
    ]

    secondRowItems: [
        Icon {
            visible: row.talking
            name: "icons/call"
            color: Theme.colors.accentPositive
        },
        TypingIndicator {
            visible: row.typing
            dotSmallSize: 2
            dotLargeSize: 4
            indicatorHeight: 12
        },
        Icon {
            visible: name !== "" && !row.typing
            name: {
                switch (row.lastMessageIconType) {
                case Utils.SmsIcon:
                    return "icons/email"
                case Utils.VoiceIcon:
                    return "icons/mic"
                case Utils.PollIcon:
                    return "icons/poll"
                case Utils.RecordIcon:
                    return "icons/record"
                case Utils.VideoCallIcon:
                    return "icons/video-cam"
                }
                return ""
            }
        },
        Text {
            id: messageLabel

            Layout.fillWidth: true
            visible: !row.typing
            font: Theme.fonts.verySmallText
            color: Theme.colors.darkGrey
            textFormat: Text.RichText
            maximumLineCount: 1
            elide: Text.ElideRight
            // Rich text lays out a little wider than the font's measures: the text is cut
            // with room to spare, and never drawn under the tick or the badge beside it.
            clip: true
            text: row.searchString !== "" && row.highlightedMessage !== "" ? row.highlightedMessage
                : Utils.getEmojiElidedRichText(row.lastMessage, font, width - Theme.spacing,
                    row.from !== "" ? row.from + " " : "",
                    row.lastMessageIsDraft ? Theme.colors.accentNegative : Theme.colors.text)
            onWidthChanged: {
                if (row.searchString !== "")
                    row.updateHighlight()
            }
        },
        DeliveryStatusIcon {
            visible: row.lastMessageStatus !== Utils.Unknown
            status: row.lastMessageStatus
        },
        Badge {
            visible: row.unreadCount > 0
            text: row.unreadCount
            color: row.isMuted ? Theme.colors.disabledContent : Theme.colors.accentNegative
        },
        Circle {
            visible: row.isMentioned
            radius: 20
            color: row.isMentionMuted ? Theme.colors.disabledContent : Theme.colors.accentNegative

            Icon {
                anchors.centerIn: parent
                width: 12
                height: 12
                name: "icons/at"
                color: "white"
            }
        }
    ]
}
