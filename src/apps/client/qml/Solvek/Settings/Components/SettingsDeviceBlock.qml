import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Onboarding

// One audio device of the Sound page: its list, its level and, for speakers, a test sound.
ColumnLayout {
    id: block

    property string title
    property string missingText
    property SoundDeviceModel model: null
    // The list as speakers, which play a test sound; null for microphones.
    readonly property SpeakerModel speakers: block.model as SpeakerModel
    property bool playable: false
    readonly property bool available: block.model !== null && !block.model.nullDevice

    signal opened
    signal played

    Layout.fillWidth: true
    spacing: Theme.smallSpacing

    Label {
        text: block.title
        font: Theme.fonts.smallMediumText
    }
    ComboBox {
        objectName: block.objectName + "Combo"
        Layout.fillWidth: true
        visible: block.available
        model: block.model
        textRole: "name"
        currentIndex: block.model ? block.model.currentDeviceIndex : -1
        Accessible.name: block.title
        onActivated: index => block.model.updateDeviceCurrentIndex(index)
        onPressedChanged: {
            if (pressed)
                block.opened()
        }
    }
    ErrorLabel {
        objectName: block.objectName + "Missing"
        visible: !block.available
        text: block.missingText
    }
    RowLayout {
        Layout.fillWidth: true
        visible: block.available
        spacing: Theme.spacing

        Slider {
            objectName: block.objectName + "Level"
            Layout.fillWidth: true
            from: 0
            to: 100
            value: block.model ? block.model.deviceLevel : 0
            Accessible.name: block.title
            onMoved: block.model.deviceLevel = value
        }
        Button {
            objectName: block.objectName + "Play"
            visible: block.playable && block.speakers !== null
            flat: true
            text: block.speakers && block.speakers.playing ? qsTr("Стоп") : qsTr("Проверить")
            Accessible.name: text
            onClicked: {
                block.played()
                block.speakers.handleTestSound()
            }
        }
    }
}
