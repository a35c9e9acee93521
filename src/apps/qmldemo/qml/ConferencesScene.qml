import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Conferences

// The meetings tab in one scene: "rooms" (the first room's card), "link" (the meeting link
// dialog with its link) and "audio" (the audio-conference dialog with two numbers chosen).
Window {
    id: window

    property string scene: "rooms"

    width: 1000
    height: 700
    color: Theme.colors.background

    ListModel {
        id: demoRooms

        signal conferenceLinkCreated(string link)
        signal conferenceLinkFailed

        function call(contact) { }
        function callBack(contact) { }
        function createConferenceLink() { }
        function meetingLink(text) { return text }
        function openMeetingLink(link) { return true }

        ListElement {
            text: "Планёрка"; roomNumber: "7001"; participants: 10; activeParticipants: 2
            hasPinCode: false; contact: "room-planning"; creator: "Alice Adams"
            availableForEmployees: true; availableForExternal: true
        }
        ListElement {
            text: "Board room"; roomNumber: "7002"; participants: 5; activeParticipants: 0
            hasPinCode: true; contact: "room-board"; creator: ""
            availableForEmployees: true; availableForExternal: false
        }
    }

    QtObject {
        id: demoGateway

        function makeAudioConferenceCall(numbers) { }
    }

    ConferencesTab {
        id: tab

        anchors.fill: parent
        rooms: demoRooms
        interactions: demoGateway
    }

    // The dialogs open over the filled page at once, so that the picture never catches them
    // half faded in.
    Component.onCompleted: {
        const dialog = window.scene === "link" ? tab.linkDialog
            : window.scene === "audio" ? tab.audioDialog : null
        if (!dialog)
            return
        dialog.enter = null
        dialog.exit = null
        dialog.open()
        if (window.scene === "link") {
            dialog.showLink("https://vcs.invalid/j/3f2a9c")
        } else {
            for (const number of ["74950000002", "74950000003"]) {
                dialog.searchText = number
                dialog.addTyped()
            }
        }
    }
}
