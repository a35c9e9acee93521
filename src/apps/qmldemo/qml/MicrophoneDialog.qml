import QtQuick
import Kavro.Theme
import Kavro.Components

// The microphone dialog open over an empty window, its settings button shown.
Window {
    width: 480
    height: 560
    title: qsTr("Микрофон")
    color: Theme.colors.background

    MicrophonePermissionDialog {
        objectName: "microphoneDialog"
        settingsAvailable: true
        // No dimming: its fade would make the picture depend on timing.
        modal: false
        dim: false
        Component.onCompleted: open()
    }
}
