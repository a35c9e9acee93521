import QtQuick
import QtQuick.Controls
import Solvek.Dialer

// The call card with its device popup open: speakers, then microphones, the ones in use
// marked.
DialerScene {
    id: scene

    scene: "connected"

    AudioDevicePopup {
        x: 290
        y: 250
        devices: ListModel {
            function updateDeviceList() {
                clear()
                append({ deviceName: "Динамики ноутбука", deviceType: 2, isCurrent: false })
                append({ deviceName: "Гарнитура Jabra", deviceType: 2, isCurrent: true })
                append({ deviceName: "Микрофон ноутбука", deviceType: 1, isCurrent: false })
                append({ deviceName: "Гарнитура Jabra", deviceType: 1, isCurrent: true })
            }
            function setAudioDeviceByIndex(i) {}
        }
        Component.onCompleted: open()
    }
}
