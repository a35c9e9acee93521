import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The frame of a chat message.
Frame {
    id: bubble

    property bool outgoing: true
    property bool isFaxOrSms: false

    background: Rectangle {
        radius: Theme.largeRadius
        border.width: Theme.borderWidth
        color: bubble.isFaxOrSms ? Theme.colors.faxOrSmsMessageBubble
            : bubble.outgoing ? Theme.colors.outgoingMessageBubble : Theme.colors.incomingMessageBubble
        border.color: bubble.isFaxOrSms ? Theme.colors.faxOrSmsMessageBubbleBorder
            : bubble.outgoing ? Theme.colors.outgoingMessageBubbleBorder
                              : Theme.colors.incomingMessageBubbleBorder
    }
}
