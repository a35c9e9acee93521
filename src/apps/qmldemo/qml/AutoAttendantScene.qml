import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Demo.AutoAttendant
import Demo.Contacts
import Kavro.Theme
import Solvek.AutoAttendant

// The auto-attendant's pages in one scene: "welcome" (the introduction), "plug" (rules the
// client cannot show), "main" (two rules from a stand-in service, the first one's card
// forwarding to a colleague), "schedule" (the schedule dialog with a period and two entries),
// "greetings" (the recording dialog before recording) and "load" (the upload dialog).
Window {
    id: window

    property string scene: "welcome"

    width: 1000
    height: 700
    color: Theme.colors.background

    WelcomePage {
        anchors.fill: parent
        visible: window.scene === "welcome"
    }

    AutoAttendantPlugPage {
        anchors.fill: parent
        visible: window.scene === "plug"
        connectionLost: false
        autoAttendantAccess: true
    }

    // Two stored rules, the melodies and the groups, from a stand-in web API.
    DemoAutoAttendantEnvironment {
        id: demoService
    }

    // The page opens on its first rule by name, the one forwarding to a colleague.
    Loader {
        anchors.fill: parent
        active: window.scene === "main"
        sourceComponent: AutoAttendantMainPage {
            autoAttendantAccess: true
            client.environment: demoService
            Component.onCompleted: DemoContacts.bindEmployees(card.employees)
        }
    }

    AutoAttendantScheduleListModel {
        id: schedule
    }

    ScheduleDialog {
        id: scheduleDialog

        parent: window.contentItem
        scheduleModel: schedule
        enter: null
        exit: null
    }

    RecordAudioGreetingsDialog {
        id: recordDialog

        parent: window.contentItem
        enter: null
        exit: null
    }

    LoadAudioGreetingsDialog {
        id: loadDialog

        parent: window.contentItem
        enter: null
        exit: null
    }

    // The dialogs open over the filled page at once, so that the picture never catches them
    // half faded in.
    Component.onCompleted: {
        if (window.scene === "schedule") {
            schedule.periodActivated = true
            schedule.sinceDate = new Date(2030, 2, 1)
            schedule.sinceTime = "09:00"
            schedule.tillDate = new Date(2030, 2, 31)
            schedule.tillTime = "18:00"
            schedule.addSchedule(ScheduleRuleType.Work, "09:00", "18:00")
            schedule.addSchedule(ScheduleRuleType.Sat, "10:00", "14:00")
            scheduleDialog.open()
        } else if (window.scene === "greetings") {
            recordDialog.open()
        } else if (window.scene === "load") {
            loadDialog.open()
        }
    }
}
