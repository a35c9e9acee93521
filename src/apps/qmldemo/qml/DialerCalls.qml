import QtQuick
import Demo.Calls

// The dialer tab with the call card and the side panel of the other calls.
DialerScene {
    scene: "connected"
    calls: DemoCallModel {}
}
