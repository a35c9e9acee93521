import QtQuick

// What the call card reads of a call handler, set by the test; commands are recorded.
QtObject {
    property string callId: ""
    property string initials: "АС"
    property string contactId: ""
    property string name: "Анна Смирнова"
    property string number: "+7 495 111-22-33"
    property string statusText: "Набор"
    property bool isConnected: false
    property bool isKnown: true
    property int quality: 0
    property bool hasMic: true
    property int micLevel: 0
    property bool isTransferring: false
    property string transferCallName: ""
    property string transferCallStatus: ""
    property bool acceptCallAvailable: false
    property bool acceptCallEnabled: false
    property bool dropCallAvailable: true
    property bool flipAvailable: false
    property bool transferAvailable: false
    property bool isOnHold: false
    property bool muted: false
    property bool isCti: false
    property string dtmfHideText: "Скрыть"
    property bool recordAvailable: false
    property bool isRecordStarted: false
    property bool addMemberAvailable: false
    property bool autodialAvailable: false
    property bool autodialing: false
    property string dtmf: ""
    property var commands: []

    signal showDtmf
    signal callFinished
    signal hideFloatingWidgetRequested
    signal screenSharingChanged(bool on)

    function pickup() { commands.push("pickup") }
    function hangup() { commands.push("hangup") }
    function hold() { commands.push("hold") }
    function unhold() { commands.push("unhold") }
    function record() { commands.push("record") }
    function dialDtmf(digits) { commands.push("dtmf " + digits) }
    function setAutoDialing(on) { commands.push("autodial " + on) }
    function startAttendedTransfer(number) { commands.push("attended " + number) }
    function performAttendedTransfer() { commands.push("complete") }
}
