pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.AutoAttendant

// A schedule's period and entries, edited on the dialog's own model; only "Сохранить" hands
// the result on, every other close discards the edit.
Dialog {
    id: dialog

    property AutoAttendantScheduleListModel scheduleModel: null
    property bool periodVisible: true
    property bool clearSinceVisible: false
    property bool clearTillVisible: false
    property bool editingEnabled: true
    property string defaultStartTime: "00:00"
    property string defaultEndTime: "23:59"
    property bool saving: false
    readonly property alias calendar: calendar
    readonly property bool dateRowEnabled: (!dialog.periodVisible
        || (dialog.scheduleModel?.periodActivated ?? false)) && dialog.editingEnabled

    signal save(var data)
    signal cancel

    objectName: "scheduleDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width : Theme.scale(520), Theme.scale(520))
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function dateText(date: date): string {
        return isNaN(date.getTime()) ? "" : Qt.formatDate(date, "dd.MM.yyyy")
    }

    // The day alone, at local midnight; invalid stays invalid.
    function dayOf(value: date): date {
        if (isNaN(value.getTime()))
            return new Date(NaN)
        return new Date(value.getFullYear(), value.getMonth(), value.getDate())
    }

    // What the calendar of `mode` ("since", "till" or "date") offers: the day it shows
    // selected and the earliest and latest it lets the user pick. Never a day before today
    // nor more than ten years ahead; one bound never crosses the other.
    function calendarRange(mode: string, since: date, till: date, today: date): var {
        const first = dialog.dayOf(today)
        const last = new Date(first.getFullYear() + 10, first.getMonth(), first.getDate())
        const from = dialog.dayOf(since)
        const to = dialog.dayOf(till)
        if (mode === "since") {
            const bounded = !isNaN(to.getTime()) && to.getTime() >= first.getTime()
            return { selected: isNaN(from.getTime()) ? first : from, minimum: first,
                     maximum: bounded ? to : last }
        }
        if (mode === "till") {
            const bounded = !isNaN(from.getTime()) && from.getTime() >= first.getTime()
            return { selected: isNaN(to.getTime()) ? first : to,
                     minimum: bounded ? from : first, maximum: last }
        }
        return { selected: first, minimum: first, maximum: last }
    }

    // Opens the calendar of `mode` beside `field` (an item and a rectangle in its coordinates).
    function openCalendar(mode: string, field: Item, x: real, y: real, height: real) {
        const range = dialog.calendarRange(mode,
            dialog.scheduleModel?.sinceDate ?? new Date(NaN),
            dialog.scheduleModel?.tillDate ?? new Date(NaN), new Date())
        calendar.mode = mode
        calendar.minimumDate = range.minimum
        calendar.maximumDate = range.maximum
        calendar.selectedDate = range.selected
        const here = field.mapToItem(dialog.contentItem, x, y + height)
        calendar.x = Math.max(0, Math.min(here.x, dialog.availableWidth - calendar.width))
        calendar.y = here.y + Theme.smallSpacing
        calendar.open()
    }

    function dateChosen(day: date) {
        if (calendar.mode === "since") {
            dialog.scheduleModel.sinceDate = day
            dialog.scheduleModel.sinceTime = dialog.defaultStartTime
        } else if (calendar.mode === "till") {
            dialog.scheduleModel.tillDate = day
            dialog.scheduleModel.tillTime = dialog.defaultEndTime
        } else {
            dialog.scheduleModel.addSchedule(ScheduleRuleType.Direct, dialog.defaultStartTime,
                dialog.defaultEndTime, Qt.formatDate(day, "dd.MM.yyyy"))
            view.currentIndex = view.count - 1
            view.positionViewAtEnd()
        }
        calendar.close()
    }

    onAboutToShow: dialog.saving = false
    onClosed: {
        calendar.close()
        if (!dialog.saving) {
            dialog.scheduleModel.cancel()
            dialog.cancel()
        }
        dialog.saving = false
    }

    header: RowLayout {
        Label {
            Layout.fillWidth: true
            Layout.margins: Theme.spacing
            text: qsTr("Расписание")
            font: Theme.fonts.title
        }
        ToolButton {
            objectName: "scheduleClose"
            text: "✕"
            ToolTip.text: qsTr("Закрыть расписание")
            ToolTip.visible: hovered
            Accessible.name: qsTr("Закрыть расписание")
            onClicked: dialog.close()
        }
    }

    ColumnLayout {
        width: dialog.availableWidth
        spacing: Theme.spacing

        RowLayout {
            visible: dialog.periodVisible

            Label {
                Layout.fillWidth: true
                text: qsTr("Период")
            }
            Switch {
                objectName: "schedulePeriod"
                checked: dialog.scheduleModel?.periodActivated ?? false
                enabled: dialog.editingEnabled
                Accessible.name: qsTr("Период")
                onToggled: dialog.scheduleModel.periodActivated = checked
            }
        }

        DateTimeRow {
            id: dateRow

            Layout.fillWidth: true
            enabled: dialog.dateRowEnabled
            sinceDate: dialog.dateText(dialog.scheduleModel?.sinceDate ?? new Date(NaN))
            sinceTime: dialog.scheduleModel?.sinceTime ?? ""
            tillDate: dialog.dateText(dialog.scheduleModel?.tillDate ?? new Date(NaN))
            tillTime: dialog.scheduleModel?.tillTime ?? ""
            clearSinceVisible: dialog.clearSinceVisible
            clearTillVisible: dialog.clearTillVisible
            onSinceCalendarClicked: (x, y, width, height) => dialog.openCalendar("since", dateRow,
                x, y, height)
            onTillCalendarClicked: (x, y, width, height) => dialog.openCalendar("till", dateRow,
                x, y, height)
            onSinceTimeEdited: time => dialog.scheduleModel.sinceTime = time
            onTillTimeEdited: time => dialog.scheduleModel.tillTime = time
            onClearSinceDateTime: dialog.scheduleModel.clearSince()
            onClearTillDateTime: dialog.scheduleModel.clearTill()
        }

        TitleLabel {
            text: qsTr("Дни и время")
        }

        ScheduleView {
            id: view

            Layout.fillWidth: true
            Layout.preferredHeight: Theme.scale(200)
            model: dialog.scheduleModel
            delegateEnabled: dialog.editingEnabled
            onRemoveSchedule: row => dialog.scheduleModel.removeSchedule(row)
        }

        Button {
            id: addButton

            objectName: "scheduleAdd"
            flat: true
            enabled: dialog.editingEnabled
            text: qsTr("+ Добавить")
            Accessible.name: qsTr("Добавить")
            onClicked: addMenu.popup(addButton, 0, addButton.height)

            ScheduleMenu {
                id: addMenu

                onAdd: type => {
                    dialog.scheduleModel.addSchedule(type, dialog.defaultStartTime,
                                                     dialog.defaultEndTime)
                    view.currentIndex = view.count - 1
                    view.positionViewAtEnd()
                }
                onAddDate: dialog.openCalendar("date", addButton, 0, 0, addButton.height)
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "scheduleCancel"
                flat: true
                text: qsTr("Отмена")
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                objectName: "scheduleSave"
                highlighted: true
                enabled: (dialog.scheduleModel?.enableSave ?? false) && dialog.editingEnabled
                text: qsTr("Сохранить")
                Accessible.name: text
                onClicked: {
                    dialog.scheduleModel.save()
                    dialog.saving = true
                    dialog.save(dialog.scheduleModel.scheduleData)
                    dialog.close()
                }
            }
        }
    }

    CalendarPopUp {
        id: calendar

        // Which date a pick sets: "since", "till" or "date" (a new entry's day).
        property string mode: "since"

        objectName: "scheduleCalendar"
        parent: dialog.contentItem
        isRus: dialog.scheduleModel?.isRus ?? true
        onDateInCalendarClicked: day => dialog.dateChosen(day)
    }
}
