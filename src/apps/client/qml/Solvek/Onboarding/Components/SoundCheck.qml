import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Onboarding

// The check of the voice speaker and the microphone before the first call: each device's
// list and level, a test sound on the speaker and the microphone's signal.
ColumnLayout {
    id: check

    property bool playing: false
    property bool speakerAvailable: false
    property bool micAvailable: false
    property real speakerPosition: 0
    property real micPosition: 0
    // The combo boxes' lists (the models' "name" role) and their current rows.
    property SoundDeviceModel speakerModel: null
    property SoundDeviceModel micModel: null
    property int speakerCurrentIndex: -1
    property int micCurrentIndex: -1
    // The microphone's signal, 0 to 100.
    property int micMeter: 0

    signal playButtonClicked()
    signal speakerVolumeChanged(real value)
    signal micVolumeChanged(real value)
    signal speakerIndexChanged(int index)
    signal micIndexChanged(int index)

    objectName: "soundCheck"
    spacing: Theme.spacing

    Label {
        text: qsTr("Динамики")
        font: Theme.fonts.boldTitle
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.smallSpacing

        ComboBox {
            id: speakerBox

            objectName: "speakerBox"
            Layout.fillWidth: true
            visible: check.speakerAvailable
            model: check.speakerModel
            textRole: "name"
            currentIndex: check.speakerCurrentIndex
            Accessible.name: qsTr("Динамики")
            onActivated: index => check.speakerIndexChanged(index)
            onModelChanged: {
                if (speakerBox.model)
                    speakerBox.model.installCurrentDevice()
            }
        }

        Label {
            objectName: "noSpeaker"
            Layout.fillWidth: true
            visible: !check.speakerAvailable
            text: qsTr("Динамики не обнаружены")
            color: Theme.colors.secondaryText
        }

        IconButton {
            objectName: "playButton"
            enabled: check.speakerAvailable
            name: check.playing ? "icons/voice-pause" : "icons/voice-play"
            toolTip: check.playing ? qsTr("Остановить") : qsTr("Проверить звук")
            Accessible.name: toolTip
            onClicked: check.playButtonClicked()
        }
    }

    SliderRow {
        Layout.fillWidth: true
        name: "speaker"
        sliderName: qsTr("Громкость динамиков")
        available: check.speakerAvailable
        position: check.speakerPosition
        onLevelPicked: value => check.speakerVolumeChanged(value)
    }

    Label {
        Layout.topMargin: Theme.spacing
        text: qsTr("Микрофон")
        font: Theme.fonts.boldTitle
    }

    ComboBox {
        id: micBox

        objectName: "micBox"
        Layout.fillWidth: true
        visible: check.micAvailable
        model: check.micModel
        textRole: "name"
        currentIndex: check.micCurrentIndex
        Accessible.name: qsTr("Микрофон")
        onActivated: index => check.micIndexChanged(index)
        onModelChanged: {
            if (micBox.model)
                micBox.model.installCurrentDevice()
        }
    }

    Label {
        objectName: "noMic"
        Layout.fillWidth: true
        visible: !check.micAvailable
        text: qsTr("Микрофон не обнаружен")
        color: Theme.colors.secondaryText
    }

    SliderRow {
        Layout.fillWidth: true
        name: "mic"
        sliderName: qsTr("Громкость микрофона")
        available: check.micAvailable
        position: check.micPosition
        onLevelPicked: value => check.micVolumeChanged(value)
    }

    Label {
        text: qsTr("Сигнал")
        font: Theme.fonts.smallText
        color: Theme.colors.secondaryText
    }

    Row {
        objectName: "micMeter"
        spacing: Theme.tinySpacing
        Accessible.role: Accessible.ProgressBar
        Accessible.name: qsTr("Сигнал")
        Accessible.description: String(check.micMeter)

        Repeater {
            model: 10

            Rectangle {
                id: segment

                required property int index
                readonly property bool lit: segment.index < check.micMeter / 10 // qmllint disable unqualified

                objectName: "meterSegment_" + segment.index
                width: Theme.scale(16)
                height: Theme.scale(6)
                radius: height / 2
                color: segment.lit ? Theme.colors.accentPositive : Theme.colors.sliderInactive
            }
        }
    }
}
