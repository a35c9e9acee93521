import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components as Components

// The calendar: month paging, and only days of the shown month within the limits are picked.
Item {
    id: root

    width: 400
    height: 400

    Component {
        id: calendarComponent
        Components.Calendar {
            width: 300
            minimumDate: new Date(2026, 0, 10)
            maximumDate: new Date(2027, 1, 20)
            shownMonth: 0
            shownYear: 2026
        }
    }
    Component {
        id: popupComponent
        Components.CalendarPopUp {
            minimumDate: new Date(2026, 0, 1)
            maximumDate: new Date(2026, 11, 31)
        }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
    }
    SignalSpy {
        id: popupSpy
        signalName: "dateInCalendarClicked"
    }

    TestCase {
        name: "Calendar"
        when: windowShown

        function init() {
            clickedSpy.clear()
            popupSpy.clear()
        }

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
        }

        // The cell of a day of the shown grid (the grid also shows days of the months around).
        function dayCell(calendar, month, day) {
            const cells = findAll(calendar, item => item.model !== undefined && item.inMonth !== undefined, [])
            return cells.find(cell => cell.model.month === month && cell.model.day === day)
        }

        function test_pagingCrossesYears_data() {
            return [
                { tag: "back over new year", month: 0, year: 2026, step: -1, toMonth: 11, toYear: 2025 },
                { tag: "forward over new year", month: 11, year: 2026, step: 1, toMonth: 0, toYear: 2027 },
                { tag: "forward in a year", month: 4, year: 2026, step: 1, toMonth: 5, toYear: 2026 },
            ]
        }

        function test_pagingCrossesYears(data) {
            const calendar = createTemporaryObject(calendarComponent, root,
                { shownMonth: data.month, shownYear: data.year })
            if (data.step < 0)
                calendar.showPreviousMonth()
            else
                calendar.showNextMonth()
            compare(calendar.shownMonth, data.toMonth)
            compare(calendar.shownYear, data.toYear)
        }

        function test_pickingADay_data() {
            return [
                { tag: "within limits", day: 15, picked: true },
                { tag: "minimum day itself", day: 10, picked: true },
                { tag: "before minimum", day: 9, picked: false },
            ]
        }

        function test_pickingADay(data) {
            const calendar = createTemporaryObject(calendarComponent, root)
            clickedSpy.target = calendar
            const before = calendar.selectedDate
            const cell = dayCell(calendar, 0, data.day)
            verify(cell)
            mouseClick(cell)
            compare(clickedSpy.count, data.picked ? 1 : 0)
            if (data.picked) {
                compare(calendar.selectedDate.getDate(), data.day)
                compare(calendar.selectedDate.getMonth(), 0)
                verify(cell.selected)
            } else {
                compare(calendar.selectedDate, before)
            }
        }

        function test_yearsFollowTheLimits() {
            const calendar = createTemporaryObject(calendarComponent, root)
            compare(calendar.years(), [2026, 2027])
            compare(calendar.months().length, 12)
        }

        // The pop-up is made of this module's calendar, not the controls' calendar type.
        function test_popUpPassesTheDayOn() {
            const popup = createTemporaryObject(popupComponent, root)
            popupSpy.target = popup
            popup.open()
            tryCompare(popup, "opened", true)
            const calendar = findAll(popup.contentItem, item => item.showNextMonth !== undefined, [])[0]
            verify(calendar)
            calendar.shownMonth = 5
            calendar.shownYear = 2026
            const cell = dayCell(calendar, 5, 12)
            verify(cell)
            mouseClick(cell)
            compare(popupSpy.count, 1)
            const day = popupSpy.signalArguments[0][0]
            compare(day.getFullYear(), 2026)
            compare(day.getMonth(), 5)
            compare(day.getDate(), 12)
            compare(popup.selectedDate.getDate(), 12)
        }
    }
}
