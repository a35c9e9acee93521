import QtQuick
import QtQuick.Controls
import Solvek.Dialer
import Demo.Calls

// The call card with its flip dialog open: the user's other device and own numbers.
DialerScene {
    scene: "connected"

    FlipDialog {
        anchors.centerIn: parent
        targets: DemoFlipCallModel {}
        Component.onCompleted: open()
    }
}
