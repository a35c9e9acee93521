import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Solvek.Dialer
import Solvek.Settings

// The call's audio devices: speakers, then microphones, the one in use of each marked; a
// click switches to the row's device.
Popup {
    id: popup

    required property AudioDeviceModel devices

    objectName: "audioDevicePopup"
    padding: Theme.spacing
    // Kept inside the window: opened near its bottom, it moves up.
    margins: Theme.spacing
    width: Theme.scale(320)
    height: Theme.scale(320)
    onAboutToShow: popup.devices.updateDeviceList()

    // Whether a newly connected device is taken at once ("Sound/AutoConnectDevice"), written
    // alone so that other pending edits of the profile stay pending.
    Switch {
        id: autoConnect

        objectName: "autoConnectSwitch"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        text: qsTr("Автоматически использовать подключенные устройства")
        Accessible.name: text
        checked: ProfileSettings ? ProfileSettings.Sound.AutoConnectDevice : false
        onToggled: {
            ProfileSettings.Sound.setAutoConnectDevice(autoConnect.checked)
            ProfileSettings.commitSpecificSettings(["Sound/AutoConnectDevice"])
        }
    }

    ListView {
        id: list

        anchors.top: autoConnect.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: popup.devices
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Устройства")
        section.property: "deviceType"
        section.delegate: Label {
            required property string section

            width: ListView.view.width
            topPadding: Theme.smallSpacing
            bottomPadding: Theme.tinySpacing
            // settings::AudioDeviceType: 2 speakers, 1 microphones.
            text: section === "2" ? qsTr("Динамики") : qsTr("Микрофон")
            font: Theme.fonts.smallText
            color: Theme.colors.secondaryText
        }

        delegate: ItemDelegate {
            id: deviceRow

            required property int index
            required property string deviceName
            required property bool isCurrent

            objectName: "audioDevice_" + index
            width: ListView.view.width
            text: deviceName
            highlighted: isCurrent
            checkable: true
            checked: isCurrent
            Accessible.name: deviceName
            onClicked: popup.devices.setAudioDeviceByIndex(deviceRow.index) // qmllint disable unqualified
        }
    }
}
