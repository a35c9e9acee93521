import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// One audio device of the Sound page: its list, its level and, for speakers, a test sound.
ColumnLayout {
    id: block

    property string title
    property string missingText
    // A sound-device model (role "name", currentDeviceIndex, deviceLevel, nullDevice).
    property var model: null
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
            visible: block.playable
            flat: true
            text: block.model && block.model.playing ? qsTr("Стоп") : qsTr("Проверить")
            Accessible.name: text
            onClicked: {
                block.played()
                block.model.handleTestSound()
            }
        }
    }
}
