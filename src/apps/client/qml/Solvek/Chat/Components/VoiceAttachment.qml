import QtQuick
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Kavro.Components

// A voice message: play or pause on the client's one audio player, the waveform with the
// played part, and the length.
RowLayout {
    id: root

    property string messageId
    property string path
    property var waveform: []
    property int durationMs: 0

    // Untyped: the player's 64-bit times have no QML type information.
    readonly property var player: AudioPlayer
    readonly property bool current: root.path !== "" && AudioPlayer.mediaPath === root.path
    readonly property bool playing: root.current && AudioPlayer.playing

    spacing: Theme.spacing

    IconButton {
        objectName: "voicePlay_" + root.messageId
        name: root.playing ? "icons/voice-pause" : "icons/voice-play"
        enabled: root.path !== ""
        toolTip: root.playing ? qsTr("Пауза") : qsTr("Воспроизвести")
        Accessible.name: root.playing ? qsTr("Пауза") : qsTr("Воспроизвести голосовое сообщение")
        onClicked: {
            if (root.playing)
                AudioPlayer.pause()
            else if (root.current && AudioPlayer.paused)
                AudioPlayer.resume()
            else
                AudioPlayer.play(root.path, 0)
        }
    }

    VoiceWaveform {
        Layout.fillWidth: true
        bars: root.waveform
        progress: root.current && root.player.duration > 0
            ? root.player.position / root.player.duration : 0
    }

    Text {
        text: {
            const seconds = Math.round(root.durationMs / 1000)
            return Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0")
        }
        color: Theme.colors.secondaryText
        font: Theme.fonts.smallText
    }
}
