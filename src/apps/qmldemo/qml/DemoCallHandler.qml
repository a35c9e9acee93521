import QtQuick

// A call handler with fixed answers, for pictures of the call card in one of its scenes.
QtObject {
    property string scene: "dial"
    readonly property bool ringing: scene === "ringing"
    readonly property bool connected: scene === "connected" || scene === "transfer"

    property string callId: scene === "dial" ? "" : "demo"
    property string initials: "АС"
    property string name: "Анна Смирнова"
    property string number: "+7 495 111-22-33"
    property string statusText: ringing ? "Входящий вызов"
        : scene === "disconnected" ? "Вызываемый абонент занят"
        : scene === "transfer" ? "00:07" : "01:15"
    property bool isConnected: connected
    // Anna is in the address book: no offer to add her number to a contact.
    property bool isKnown: true
    property int quality: connected ? 92 : 0
    property bool hasMic: true
    property int micLevel: connected ? 40 : 0
    property bool isTransferring: scene === "transfer"
    property string transferCallName: "Борис Петров"
    property string transferCallStatus: "02:41, Удержание"
    property bool acceptCallAvailable: ringing
    property bool acceptCallEnabled: ringing
    property bool dropCallAvailable: scene !== "disconnected"
    property bool transferAvailable: connected
    property bool isOnHold: false
    property bool muted: false
    property bool isCti: false
    property string dtmfHideText: "Скрыть"
    property bool recordAvailable: connected
    property bool isRecordStarted: false
    property bool addMemberAvailable: connected || scene === "disconnected"
    property bool autodialAvailable: false
    property bool autodialing: false
    property string dtmf: scene === "connected" ? "1234" : ""

    signal showDtmf
    signal callFinished

    function pickup() {}
    function hangup() {}
    function hold() {}
    function unhold() {}
    function record() {}
    function dialDtmf(digits) {}
    function setAutoDialing(on) {}
    function startAttendedTransfer(number) {}
    function performAttendedTransfer() {}
}
