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

    MessageComment {
        row: root
    }
}
