import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kavro.Theme
import Solvek.AutoAttendant

// The auto-attendant's pages without a service behind them, in one scene: "welcome" (the
// introduction), "schedule" (the schedule dialog with a period and two entries) and
// "greetings" (the recording dialog before recording).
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
        }
    }
}
