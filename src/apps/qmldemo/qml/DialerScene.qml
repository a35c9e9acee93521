import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Dialer
import Demo.Calls

// The dialer tab in one scene (dial, ringing, connected with its pad, transfer,
// disconnected): the scene's calls on the demo's phone, which the tab's own handler shows,
// over stand-ins of the gateway and the balance.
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
        interactions: DemoInteractions {}
        balance: DemoBalanceManager {}
        Component.onCompleted: window.placeCalls()
    }

    // Anna is in the address book: no offer to add her number to a contact.
    readonly property string annaNumber: "+7 495 111-22-33"
    readonly property string annaName: "Анна Смирнова"

    // The call is answered, with its duration set: no picture shows a running clock.
    function talk(id, seconds) {
        DemoPhone.setQuality(id, 92)
        DemoPhone.setDuration(id, seconds)
        DemoPhone.setState(id, CallState.Connected)
    }

    function placeCalls() {
        // The tab is the main window's, in front: the calls' floating windows stay hidden.
        tab.calls.isCallcardVisible = true
        switch (window.scene) {
        case "ringing":
            DemoPhone.ring(window.annaNumber, window.annaName)
            break
        case "connected": {
            const anna = DemoPhone.ring(window.annaNumber, window.annaName)
            window.talk(anna, 75)
            // The pad open, with what was dialled on it.
            tab.call.showDtmf()
            tab.call.dialDtmf("1234")
            break
        }
        case "transfer": {
            // Talking to Boris, the user calls Anna before handing him over. The demo's phone
            // places no call: hers is the scene's. It takes the card, and the phone holds his.
            const boris = DemoPhone.ring("+7 495 222-33-44", "Борис Петров")
            window.talk(boris, 161)
            tab.call.startAttendedTransfer(window.annaNumber)
            window.talk(DemoPhone.dial(window.annaNumber, window.annaName), 7)
            DemoPhone.setState(boris, CallState.Hold)
            break
        }
        case "disconnected":
            // 10: the far end is busy (486).
            DemoPhone.endFor(DemoPhone.dial(window.annaNumber, window.annaName), 10, 486)
            break
        }
    }
}
