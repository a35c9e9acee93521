import QtQuick
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Kavro.Utils
import Solvek.Conversations

// The bar shown while a voice message is recorded: the time, cancel and send.
RowLayout {
    id: root

    readonly property bool recording: recorder.recording

    signal voiceReady(string fileName, int durationMs)

    function start(): bool {
        return recorder.start()
    }

    spacing: Theme.spacing
    visible: recorder.recording

    AudioRecorder {
        id: recorder

        property bool sendWhenDone: false

        onRecordingFinished: {
            if (sendWhenDone)
                root.voiceReady(recorder.fileName, recorder.durationMs())
            sendWhenDone = false
        }
    }

    Icon {
        name: "icons/record"
        color: Theme.colors.accentNegative
    }

    Text {
        Layout.fillWidth: true
        objectName: "voiceDuration"
        text: recorder.duration
        color: Theme.colors.text
        font: Theme.fonts.text
        Accessible.name: qsTr("Длительность записи %1").arg(text)
    }

    IconButton {
        objectName: "voiceCancel"
        name: "icons/close-enable"
        toolTip: qsTr("Отменить запись")
        Accessible.name: toolTip
        onClicked: {
            Tracker.sendEvent("Voice", "cancel")
            recorder.cancel()
        }
    }

    IconButton {
        objectName: "voiceSend"
        name: "icons/send"
        toolTip: qsTr("Отправить голосовое сообщение")
        Accessible.name: toolTip
        onClicked: {
            recorder.sendWhenDone = true
            recorder.stop()
        }
    }
}
