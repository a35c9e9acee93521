import QtQuick
import QtQuick.Controls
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

    // The client's one player; a test gives one over a media player of its own.
    property AudioPlayer player: AudioPlayer
    readonly property bool current: root.path !== "" && root.player.mediaPath === root.path
    readonly property bool playing: root.current && root.player.playing
    // The length the slider spans: the player's once it knows this file, else the message's.
    readonly property real effectiveDuration: root.current && root.player.duration > 0
        ? root.player.duration : root.durationMs

    spacing: Theme.spacing

    IconButton {
        objectName: "voicePlay_" + root.messageId
        name: root.playing ? "icons/voice-pause" : "icons/voice-play"
        enabled: root.path !== ""
        toolTip: root.playing ? qsTr("Пауза") : qsTr("Воспроизвести")
        Accessible.name: root.playing ? qsTr("Пауза") : qsTr("Воспроизвести голосовое сообщение")
        onClicked: {
            if (root.playing)
                root.player.pause()
            else if (root.current && root.player.paused)
                root.player.resume()
            else
                root.player.play(root.path, 0)
        }
    }

    VoiceWaveform {
        Layout.fillWidth: true
        bars: root.waveform
        progress: root.current && root.player.duration > 0
            ? root.player.position / root.player.duration : 0

        // Under the bars and as wide: moving it while the message plays or is paused goes to
        // that point of it. The bars show where it stands.
        Slider {
            id: seekSlider

            objectName: "voiceSeek_" + root.messageId
            anchors.fill: parent
            z: -1
            padding: 0
            from: 0
            to: root.effectiveDuration
            value: root.current && root.effectiveDuration > 0 ? root.player.position : 0
            enabled: root.path !== "" && root.effectiveDuration > 0
            background: Item {}
            handle: Item {}
            Accessible.name: qsTr("Перемотка голосового сообщения")
            onMoved: {
                if (root.current && (root.player.playing || root.player.paused))
                    root.player.setPosition(Math.round(seekSlider.value))
            }
        }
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
