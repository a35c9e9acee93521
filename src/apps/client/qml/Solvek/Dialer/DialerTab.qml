import QtQuick
import Kavro.Utils
import Solvek.Dialer
import Solvek.Interactions

// The dialer tab of the main window: number entry while there is no call ("dial"), the call
// card while the call handler has one ("call"). Tests hand in stand-ins for the handler, the
// gateway and the balance.
Item {
    id: tab

    property var handler: ownHandler
    property var interactions: ownInteractions
    property var balance: ownBalance
    readonly property bool hasCall: tab.handler.callId !== ""

    objectName: "dialerTab"
    state: tab.hasCall ? "call" : "dial"
    states: [
        State { name: "dial" },
        State { name: "call" },
        State { name: "rate" }
    ]

    CallHandler {
        id: ownHandler
    }

    Interactions {
        id: ownInteractions
    }

    BalanceManager {
        id: ownBalance
    }

    DialPage {
        objectName: "dialPage"
        anchors.fill: parent
        visible: tab.state === "dial"
        interactions: tab.interactions
        balance: tab.balance
    }

    CallCard {
        objectName: "callCard"
        anchors.fill: parent
        visible: tab.state === "call"
        handler: tab.handler
        interactions: tab.interactions
        balance: tab.balance
    }
}
