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
    // The current calls: the side panel's rows and one floating window each.
    property var calls: ownCalls
    property var devices: ownDevices
    property var flipTargets: ownFlipTargets
    // What the pages read: the tab's own objects once a given one is gone (a handler handed
    // in may be destroyed before the tab).
    readonly property var call: tab.handler ? tab.handler : ownHandler
    readonly property var gateway: tab.interactions ? tab.interactions : ownInteractions
    readonly property var account: tab.balance ? tab.balance : ownBalance
    readonly property var callList: tab.calls ? tab.calls : ownCalls
    readonly property var deviceList: tab.devices ? tab.devices : ownDevices
    readonly property var flipList: tab.flipTargets ? tab.flipTargets : ownFlipTargets
    readonly property bool hasCall: tab.call.callId !== ""

    objectName: "dialerTab"
    state: tab.hasCall ? "call" : "dial"
    states: [
        State { name: "dial" },
        State { name: "call" },
        State { name: "rate" }
    ]

    // The call card shows its call itself: the side panel leaves it out, and its floating
    // window stays hidden while the card is in front.
    Binding {
        target: tab.callList
        property: "isCallcardFocused"
        value: tab.state === "call"
    }

    Binding {
        target: tab.callList
        property: "currentCallId"
        value: tab.call.callId
    }

    CallsPanel {
        id: panel

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        model: tab.callList
    }

    Instantiator {
        objectName: "floatingWindows"
        model: tab.callList

        delegate: FloatingCallWindow {
            required property int index
            required property var model

            calls: tab.callList
            row: index
            name: model.name
            number: model.number
            jobOrCompany: model.jobOrCompany
            status: model.status
            isAutoDial: model.isAutoDial
            isContinuable: model.isContinuable
            isIncoming: model.isIncoming
            isVideoCall: model.isVideoCall
            isFromYellowPages: model.isFromYellowPages
            isHideable: model.isHideable
            isMuteable: model.isMuteable
            isMuted: model.isMuted
            isCti: model.isCti
            isCamOn: model.isCamOn
            isOnHold: model.isOnHold
            isAnswerable: model.isAnswerable
            isCloseable: model.isCloseable
            isDisconnecting: model.isDisconnecting
        }
    }

    DialPage {
        objectName: "dialPage"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: panel.visible ? panel.left : parent.right
        visible: tab.state === "dial"
        interactions: tab.gateway
        balance: tab.account
    }

    CallCard {
        objectName: "callCard"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: panel.visible ? panel.left : parent.right
        visible: tab.state === "call"
        handler: tab.call
        interactions: tab.gateway
        balance: tab.account
        devices: tab.deviceList
        flipTargets: tab.flipList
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

    CallModel {
        id: ownCalls
    }

    AudioDeviceModel {
        id: ownDevices
    }

    FlipCallModel {
        id: ownFlipTargets
    }
}
