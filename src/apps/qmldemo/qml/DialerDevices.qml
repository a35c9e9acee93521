import QtQuick
import QtQuick.Controls
import Solvek.Dialer
import Demo.Calls

// The call card with its device popup open: speakers, then microphones, the ones in use
// marked.
DialerScene {
    id: scene

    scene: "connected"

    AudioDevicePopup {
        x: 290
        y: 250
        devices: DemoAudioDeviceModel {}
        Component.onCompleted: open()
    }
}
