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
    // What the pages read: the tab's own objects once a given one is gone (a handler handed
    // in may be destroyed before the tab).
    readonly property var call: tab.handler ? tab.handler : ownHandler
    readonly property var gateway: tab.interactions ? tab.interactions : ownInteractions
    readonly property var account: tab.balance ? tab.balance : ownBalance
    readonly property bool hasCall: tab.call.callId !== ""

    objectName: "dialerTab"
    state: tab.hasCall ? "call" : "dial"
    states: [
        State { name: "dial" },
        State { name: "call" },
        State { name: "rate" }
    ]

    DialPage {
        objectName: "dialPage"
        anchors.fill: parent
        visible: tab.state === "dial"
        interactions: tab.gateway
        balance: tab.account
    }

    CallCard {
        objectName: "callCard"
        anchors.fill: parent
        visible: tab.state === "call"
        handler: tab.call
        interactions: tab.gateway
        balance: tab.account
    }

    // The tab's own objects, made after the pages so that they outlive them.
    CallHandler {
        id: ownHandler
    }

    Interactions {
        id: ownInteractions
    }

    BalanceManager {
        id: ownBalance
    }
}
