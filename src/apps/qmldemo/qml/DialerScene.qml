import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Dialer
import Demo.Calls

// The dialer tab in one scene (dial, ringing, connected with its pad, transfer,
// disconnected), over stand-ins of the handler, the gateway and the balance.
Window {
    id: window

    property string scene: "dial"
    // The call list; the tab's own (empty) one when not given.
    property alias calls: tab.calls
    // The suggestions, outgoing lines and picker numbers; the tab's own when not given.
    property alias suggestions: tab.suggestions
    property alias outgoingLines: tab.outgoingLines
    property alias pickerNumbers: tab.pickerNumbers

    width: 900
    height: 700
    color: Theme.colors.background

    DialerTab {
        id: tab

        anchors.fill: parent
        handler: DemoCallHandler {
            scene: window.scene
        }
        interactions: DemoInteractions {}
        balance: DemoBalanceManager {}
        Component.onCompleted: {
            if (window.scene === "connected")
                tab.handler.showDtmf()
        }
    }
}
