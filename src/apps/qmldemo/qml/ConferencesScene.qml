import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Conferences
import Solvek.Interactions
import Demo.Conferences

// The meetings tab in one scene: "rooms" (the first room's card), "link" (the meeting link
// dialog with its link), "error" (the same dialog when no link came), "audio" (the
// audio-conference dialog with an employee and two typed numbers chosen), "join" (the join
// dialog with a link pasted), "promo" (no rooms service) and "empty" (no rooms).
Window {
    id: window

    property string scene: "rooms"

    width: 1000
    height: 700
    color: Theme.colors.background

    DemoConferenceModel {
        id: demoRooms
    }

    DemoRoomService {
        id: demoService

        available: window.scene !== "promo"
    }

    DemoAuthorization {
        id: demoAccess

        permissions: ["conference_rooms_access", "paid_services_access"]
    }

    DemoPromotions {
        id: demoPromotions
    }

    DemoContactNumbers {
        id: demoEmployees

        rows: [
            { firstName: "Bob", lastName: "Baker", number: "74950000002", identifier: 2, status: 0 },
            { firstName: "Carol", lastName: "Cooper", number: "74950000003", identifier: 3, status: 3 }
        ]
    }

    DemoContactNumbers {
        id: demoPersonal

        rows: [
            { firstName: "Dana", lastName: "Drake", number: "79160000004", identifier: -1 }
        ]
    }

    Interactions {
        id: demoGateway
    }

    ConferencesPage {
        id: tab

        anchors.fill: parent
        rooms: demoRooms
        userNumbers: demoEmployees
        personalNumbers: demoPersonal
        interactions: demoGateway
        roomService: demoService
        access: demoAccess
        promotions: demoPromotions
        settings: DemoProfileSettings {
            videoPromoDue: false
            videoButtonUsed: true
        }
    }

    function pickFirstEmployee() {
        if (demoEmployees.count === 0)
            return
        demoEmployees.countChanged.disconnect(window.pickFirstEmployee)
        // After the dialog's lists over the numbers have taken the new rows.
        Qt.callLater(() => tab.audioDialog.pickEmployee(0))
    }

    // The dialogs open over the filled page at once, so that the picture never catches them
    // half faded in.
    Component.onCompleted: {
        if (window.scene === "empty")
            demoRooms.clearRooms()
        const dialog = window.scene === "link" || window.scene === "error" ? tab.linkDialog
            : window.scene === "audio" ? tab.audioDialog
            : window.scene === "join" ? tab.joinDialog : null
        if (!dialog)
            return
        dialog.enter = null
        dialog.exit = null
        dialog.open()
        if (window.scene === "link") {
            dialog.showLink("https://vcs.invalid/j/3f2a9c")
        } else if (window.scene === "error") {
            dialog.showError()
        } else if (window.scene === "join") {
            dialog.linkText = "https://vcs.invalid/j/3f2a9c"
        } else {
            for (const number of ["74950000005", "74950000006"]) {
                dialog.setSearchText(number)
                dialog.addTyped()
            }
            // The employees load as the dialog opens: the first is picked once listed.
            if (demoEmployees.count > 0)
                dialog.pickEmployee(0)
            else
                demoEmployees.countChanged.connect(window.pickFirstEmployee)
        }
    }
}
