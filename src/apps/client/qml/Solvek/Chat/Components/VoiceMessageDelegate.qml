pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// A voice message or a call record: playback with its waveform, and the comment sent with
// it.
BaseMessageDelegate {
    id: root

    saveAsAllowed: root.model.isDownloaded === true

    VoiceAttachment {
        Layout.fillWidth: true
        messageId: root.identifier
        path: root.model.extendedText || ""
        waveform: root.model.voiceWaveform || []
        durationMs: root.model.duration || 0
    }

    // The comment's rich text is made only when there is one.
    Repeater {
        model: (root.model.commentText || "") !== "" ? 1 : 0

        delegate: MessageText {
            id: comment

            Layout.fillWidth: true
            text: root.model.commentText || ""
            onLinkClicked: link => root.messages.openLink(link)
            onHoveredLinkChanged: root.menuLink = comment.hoveredLink
        }
    }
}
