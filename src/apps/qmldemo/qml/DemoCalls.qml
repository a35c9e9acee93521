import QtQuick

// A call list with fixed rows, for pictures of the side panel and the floating windows:
// the active call on the card, a held one and one hidden while it rings.
ListModel {
    property bool isCallcardFocused: false
    property string currentCallId: ""

    signal callCreated()
    signal callDeactivated()
    signal callFinished()

    function dropCall(i) {}
    function continueCall(i) {}
    function answerCall(i, video) {}
    function transferCall(id) {}
    function hold(i) {}
    function unhold(i) {}
    function hide(i) {}
    function mute(i) {}
    function unmute(i) {}
    function turnCamOn(i) {}
    function turnCamOff(i) {}
    function getActiveCallNumber() { return "Анна Смирнова" }
    function openDialerTabAndActivateApp() {}
    function registerPositioner(i, positioner) {}

    ListElement {
        name: "Анна Смирнова"; number: "+7 495 111-22-33"; identifier: "demo"; initials: "АС"
        contactId: ""; avatarId: ""; duration: "01:15"; isVisible: false; isKnown: true
        isOnHold: false; isTransferred: false; isAnswerable: false; isTransferable: false
        isContinuable: true; jobOrCompany: "Бухгалтерия"; isVideoCall: false; isIncoming: false
        isFromYellowPages: false; isAutoDial: false; status: "01:15"; isDisconnecting: false
        isCloseable: true; isHideable: false; isCti: false; isMuted: false; isMuteable: true
        isCamOn: false
    }
    ListElement {
        name: "Борис Петров"; number: "+7 916 123-45-67"; identifier: "held"; initials: "БП"
        contactId: ""; avatarId: ""; duration: "02:41"; isVisible: true; isKnown: true
        isOnHold: true; isTransferred: false; isAnswerable: false; isTransferable: true
        isContinuable: true; jobOrCompany: ""; isVideoCall: false; isIncoming: true
        isFromYellowPages: false; isAutoDial: false; status: "02:41, На удержании"
        isDisconnecting: false; isCloseable: true; isHideable: false; isCti: false
        isMuted: false; isMuteable: true; isCamOn: false
    }
    ListElement {
        name: ""; number: "+7 903 555-00-11"; identifier: "ringing"; initials: ""
        contactId: ""; avatarId: ""; duration: "Входящий вызов"; isVisible: true
        isKnown: false; isOnHold: false; isTransferred: false; isAnswerable: true
        isTransferable: false; isContinuable: false; jobOrCompany: ""; isVideoCall: false
        isIncoming: true; isFromYellowPages: false; isAutoDial: false; status: ""
        isDisconnecting: false; isCloseable: false; isHideable: true; isCti: false
        isMuted: false; isMuteable: false; isCamOn: false
    }
}
