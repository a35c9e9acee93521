import QtQuick

// What the side panel and the floating windows read of the call list, with rows the test
// appends (every role of a row); commands are recorded as "dropCall(0)" ...
ListModel {
    id: calls

    property bool isCallcardFocused: false
    property string currentCallId: ""
    property string activeCallNumber: "Борис"
    property var requests: []
    property int positioners: 0

    signal callCreated()
    signal callDeactivated()
    signal callFinished()

    function record(request) { calls.requests = calls.requests.concat([request]) }

    function row(values) {
        const defaults = {
            name: "Анна Смирнова", number: "+7 495 111-22-33", identifier: "call-1",
            initials: "АС", contactId: "", avatarId: "", duration: "00:42", isVisible: true,
            isKnown: true, isOnHold: false, isTransferred: false, isAnswerable: false,
            isTransferable: false, isContinuable: true, jobOrCompany: "", isVideoCall: false,
            isIncoming: true, isFromYellowPages: false, isAutoDial: false, status: "00:42",
            isDisconnecting: false, isCloseable: true, isHideable: false, isCti: false,
            isMuted: false, isMuteable: true, isCamOn: false
        }
        return Object.assign(defaults, values)
    }

    function dropCall(i) { record("dropCall(" + i + ")") }
    function continueCall(i) { record("continueCall(" + i + ")") }
    function answerCall(i, video) { record("answerCall(" + i + "," + video + ")") }
    function transferCall(id) { record("transferCall(" + id + ")") }
    function hold(i) { record("hold(" + i + ")") }
    function unhold(i) { record("unhold(" + i + ")") }
    function hide(i) { record("hide(" + i + ")") }
    function makeCurrent(i) { record("makeCurrent(" + i + ")") }
    function mute(i) { record("mute(" + i + ")") }
    function unmute(i) { record("unmute(" + i + ")") }
    function turnCamOn(i) { record("turnCamOn(" + i + ")") }
    function turnCamOff(i) { record("turnCamOff(" + i + ")") }
    function getActiveCallNumber() { return calls.activeCallNumber }
    function openDialerTabAndActivateApp() { record("openDialerTabAndActivateApp") }
    function registerPositioner(i, positioner) { calls.positioners++ }
}
