import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kavro.Theme
import Solvek.AutoAttendant

// The auto-attendant's pages without a service behind them, in one scene: "welcome" (the
// introduction), "plug" (rules the client cannot show), "main" (two rules, the second one's
// card forwarding to a colleague), "schedule" (the schedule dialog with a period and two
// entries), "greetings" (the recording dialog before recording) and "load" (the upload dialog).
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

    // Two stored rules as the page reads them.
    ListModel {
        id: demoRules

        property bool busy: false
        property bool enableSave: false
        property bool isLoading: false
        property bool isPlaying: false
        property bool templateRuleDisplayed: false

        function value(row, role) {
            return row >= 0 && row < count ? get(row)[role] : undefined
        }
        function getRow(id) { return 0 }
        function refresh() { }

        ListElement {
            identifier: 1; name: "Рабочее время"; active: true; waitTime: 20; melodyId: 5
            action: 1; email: "office@example.com"; scheduleString: "Рабочие дни 09:00-18:00"
            sendSms: true; sendSmsNumber: "79161234567"
        }
        ListElement {
            identifier: 2; name: "Выходные"; active: true; waitTime: 10; melodyId: 5; action: 3
            resendEmployeeId: "e2"; scheduleString: "Нерабочие дни 00:00-23:59"
            sendEmail: true; sendEmailData: "alice@example.com"
        }
    }

    // A picker's list with its current item.
    component DemoPicker: ListModel {
        property bool busy: false
        property var currentItemId
        property string currentItemText

        function getIdByIndex(index) { return get(index).identifier }
        function getRow(id) { return 0 }
        function setCurrentItem(id) { }
        function setFilter(text) { }
        function getCurrentItemFileId() { return "" }
    }

    DemoPicker {
        id: demoMelodies

        currentItemId: 5
        currentItemText: "Приветствие офиса"
        Component.onCompleted: append({ identifier: 5, name: "Приветствие офиса" })
    }

    DemoPicker {
        id: demoEmployees

        currentItemId: "e2"
        currentItemText: "Bob Baker"
        Component.onCompleted: append({ identifier: "e2", name: "Bob Baker" })
    }

    Loader {
        anchors.fill: parent
        active: window.scene === "main"
        // The page opens on its first rule; the picture shows the second.
        onLoaded: (item as AutoAttendantMainPage).currentRow = 1
        sourceComponent: AutoAttendantMainPage {
            rules: demoRules
            autoAttendantAccess: true
            card.melodyModel: demoMelodies
            card.employeeModel: demoEmployees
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
