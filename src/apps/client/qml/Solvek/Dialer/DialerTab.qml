import QtQuick
import Kavro.Utils
import Solvek.Dialer
import Solvek.Interactions

// The dialer tab of the main window: number entry while there is no call ("dial"), the call
// card while the call handler has one ("call"). Its models, gateway and balance are typed:
// the demo's pictures and tests may hand in others of those classes. Its call handler is
// always its own.
Item {
    id: tab

    // The call card shares the screen: the floating windows' cameras wait.
    property bool screenSharing: false
    // The card also stays while it shows why a call ended, until the user closes it.
    readonly property bool hasCall: tab.call.callId !== "" || callCard.showsEndedCall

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
        target: tab.calls
        property: "isCallcardFocused"
        value: tab.state === "call"
    }

    Binding {
        target: tab.calls
        property: "currentCallId"
        value: tab.call.callId
    }

    // The panel's "Продолжить разговор" and a floating window's double click: the call card
    // in front, in the main window's dialer tab.
    function showCallCard() {
        tab.calls.openDialerTabAndActivateApp()
    }

    // A floating window's double click: the card shows that window's call.
    function showCallOnCard(row) {
        tab.calls.makeCurrent(row)
        tab.showCallCard()
    }

    // The call card shows the call itself (full screen): no floating window stays over it.
    function hideFloatingWindows() {
        for (let i = 0; i < floatingWindows.count; ++i) {
            const window = floatingWindows.objectAt(i) as FloatingCallWindow
            if (window)
                window.visible = false
        }
    }

    Connections {
        target: tab.call

        function onHideFloatingWidgetRequested() { tab.hideFloatingWindows() }
        function onScreenSharingChanged(on: bool) { tab.screenSharing = on }
    }

    CallsPanel {
        id: panel

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        model: tab.calls
        onContinued: tab.showCallCard()
    }

    Instantiator {
        id: floatingWindows

        objectName: "floatingWindows"
        model: tab.calls

        FloatingCallWindow {
            id: floating

            required property int index
            required property var model

            calls: tab.calls // qmllint disable unqualified
            row: floating.index
            name: floating.model.name
            number: floating.model.number
            jobOrCompany: floating.model.jobOrCompany
            initials: floating.model.initials
            contactId: floating.model.contactId ?? ""
            isKnown: floating.model.isKnown
            status: floating.model.status
            isAutoDial: floating.model.isAutoDial
            isContinuable: floating.model.isContinuable
            isIncoming: floating.model.isIncoming
            isVideoCall: floating.model.isVideoCall
            isFromYellowPages: floating.model.isFromYellowPages
            isHideable: floating.model.isHideable
            isMuteable: floating.model.isMuteable
            isMuted: floating.model.isMuted
            isCti: floating.model.isCti
            isCamOn: floating.model.isCamOn
            isOnHold: floating.model.isOnHold
            isAnswerable: floating.model.isAnswerable
            isCloseable: floating.model.isCloseable
            isDisconnecting: floating.model.isDisconnecting
            screenSharing: tab.screenSharing // qmllint disable unqualified
            confirmDrop: panel.confirmDrop // qmllint disable unqualified
            onDropConfirmationRequested: row => panel.askDrop(row) // qmllint disable unqualified
            onCallCardRequested: row => tab.showCallOnCard(row) // qmllint disable unqualified
        }
    }

    // The number entry is made when the tab first shows it (the tab itself lives from
    // sign-in for its calls), and then kept with what was typed in it.
    property bool dialPageWanted: false

    function wantDialPage() {
        if (tab.visible && tab.state === "dial")
            tab.dialPageWanted = true
    }

    onVisibleChanged: tab.wantDialPage()
    onStateChanged: tab.wantDialPage()
    Component.onCompleted: tab.wantDialPage()

    Loader {
        objectName: "dialPageLoader"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: panel.visible ? panel.left : parent.right
        visible: tab.state === "dial"
        active: tab.dialPageWanted

        sourceComponent: DialPage {
            objectName: "dialPage"
            interactions: tab.interactions // qmllint disable unqualified
            balance: tab.balance // qmllint disable unqualified
            suggestions: tab.suggestions // qmllint disable unqualified
            lines: tab.outgoingLines // qmllint disable unqualified
        }
    }

    CallCard {
        id: callCard

        objectName: "callCard"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: panel.visible ? panel.left : parent.right
        visible: tab.state === "call"
        handler: tab.call
        interactions: tab.interactions
        balance: tab.balance
        devices: tab.devices
        flipTargets: tab.flipTargets
        pickerNumbers: tab.pickerNumbers
        personalContacts: tab.personalContacts
        onHangupRequested: panel.askBeforeDropping(() => tab.call.hangup())
    }

    // The tab's own call handler: the call card's call, as the call-card manager hands it
    // over. Made after the pages so that it outlives them.
    readonly property CallHandler call: CallHandler {}

    // The tab's own models and services, as properties (they are no items), made after the
    // pages so that they outlive them. The demo's pictures and tests may hand in others of
    // the same classes.
    // The current calls: the side panel's rows and one floating window each.
    property CallModel calls: CallModel {}
    // The call's audio devices and where it can be flipped to.
    property AudioDeviceModel devices: AudioDeviceModel {}
    property FlipCallModel flipTargets: FlipCallModel {}
    // The gateway the pages ask to call, transfer and add to contacts.
    property Interactions interactions: Interactions {}
    // The account's balance.
    property BalanceManager balance: BalanceManager {}
    // The suggestions under the number field and the outgoing-number selector's lines.
    property NumberSearchFilterProxyModel suggestions: NumberSearchFilterProxyModel {}
    property OutgoingDialLinesModel outgoingLines: OutgoingDialLinesModel {}
    // The numbers to transfer to or add, and the personal contacts a caller's number can be
    // given to.
    property ContactPhoneFilterProxyModel pickerNumbers: ContactPhoneFilterProxyModel {}
    property PersonalContactListFilterProxyModel personalContacts:
        PersonalContactListFilterProxyModel {}
}
