import QtQuick

// The interaction gateway as the dialer uses it; requests are recorded.
QtObject {
    property string lastNumber: "74951112233"
    property var requests: []

    function makeCall(number, video, repeate) {
        requests.push("call " + number + " " + video + " " + repeate)
    }
    function getLastCallNumber() {
        requests.push("last")
        return lastNumber
    }
    function blindTransfer(number) { requests.push("blind " + number) }
    function addToConference(numbers) { requests.push("conference " + numbers.join(",")) }
    function createNewContact(number) { requests.push("new contact " + number) }
    function addNumberToPersonalContact(number, contactId) {
        requests.push("add " + number + " to " + contactId)
    }
}
