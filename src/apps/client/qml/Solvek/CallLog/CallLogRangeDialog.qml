import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
// Qualified: QtQuick.Controls has a Calendar of its own.
import Kavro.Components as Components

// "Звонки за период": the first and last day of the calls to show, from 2013 to today.
Dialog {
    id: dialog

    readonly property var earliest: new Date(2013, 0, 1)

    readonly property alias calendarPopup: calendar
    // The field the calendar writes its day into; null while it is closed.
    property TextField calendarTarget: null

    signal rangeChosen(var from, var to)

    /// Opens the calendar for one of the two fields, at its day (or today).
    function chooseDay(field: TextField) {
        const day = dialog.parseDay(field.text)
        dialog.calendarTarget = field
        calendar.maximumDate = new Date()
        calendar.showDate(dialog.isAllowed(day) ? day : new Date())
        calendar.open()
    }

    // A "dd.MM.yyyy" day, or an invalid date for anything else.
    function parseDay(text) {
        const parts = text.split(".")
        if (parts.length !== 3)
            return new Date(NaN)
        const day = new Date(Number(parts[2]), Number(parts[1]) - 1, Number(parts[0]))
        return isNaN(day.getTime()) || day.getDate() !== Number(parts[0]) ? new Date(NaN) : day
    }

    function isAllowed(day) {
        return !isNaN(day.getTime()) && day >= dialog.earliest && day <= new Date()
    }

    /// Opens with the filter's range when one is set, else with no start and today.
    function openWith(rangeSet, from, to) {
        const valid = rangeSet && !isNaN(from.getTime())
        fromField.text = valid ? Qt.formatDate(from, "dd.MM.yyyy") : ""
        toField.text = Qt.formatDate(rangeSet && !isNaN(to.getTime()) ? to : new Date(), "dd.MM.yyyy")
        dialog.open()
    }

    objectName: "callLogRangeDialog"
    modal: true
    title: qsTr("Звонки за период")

    GridLayout {
        columns: 2
        columnSpacing: Theme.spacing

        Label {
            text: qsTr("C")
        }
        RowLayout {
            TextField {
                id: fromField

                objectName: "callLogRangeFrom"
                Accessible.name: qsTr("C")
                placeholderText: "dd.MM.yyyy"
                inputMask: "99.99.9999;_"
            }
            Components.IconButton {
                objectName: "callLogRangeFromCalendar"
                name: "icons/calendar"
                toolTip: qsTr("Календарь")
                Accessible.name: qsTr("C") + ": " + toolTip
                onClicked: dialog.chooseDay(fromField)
            }
        }
        Label {
            text: qsTr("По")
        }
        RowLayout {
            TextField {
                id: toField

                objectName: "callLogRangeTo"
                Accessible.name: qsTr("По")
                placeholderText: "dd.MM.yyyy"
                inputMask: "99.99.9999;_"
            }
            Components.IconButton {
                objectName: "callLogRangeToCalendar"
                name: "icons/calendar"
                toolTip: qsTr("Календарь")
                Accessible.name: qsTr("По") + ": " + toolTip
                onClicked: dialog.chooseDay(toField)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "callLogRangeCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "callLogRangeOk"
            text: qsTr("Ок")
            Accessible.name: text
            enabled: dialog.isAllowed(dialog.parseDay(fromField.text))
                && dialog.isAllowed(dialog.parseDay(toField.text))
            onClicked: dialog.accept()
        }
    }

    // Days from the history's first day to today.
    Components.CalendarPopUp {
        id: calendar

        objectName: "callLogRangeCalendar"
        parent: Overlay.overlay
        anchors.centerIn: parent
        minimumDate: dialog.earliest
        maximumDate: new Date()
        onDateInCalendarClicked: day => {
            if (dialog.calendarTarget)
                dialog.calendarTarget.text = Qt.formatDate(day, "dd.MM.yyyy")
            calendar.close()
        }
        onClosed: dialog.calendarTarget = null
    }

    onAccepted: dialog.rangeChosen(dialog.parseDay(fromField.text), dialog.parseDay(toField.text))
}
