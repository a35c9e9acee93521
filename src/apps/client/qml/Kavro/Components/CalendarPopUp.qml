import QtQuick
import QtQuick.Controls
import Kavro.Theme
// Qualified: QtQuick.Controls has a Calendar of its own.
import Kavro.Components as Components

Popup {
    id: popup

    property alias selectedDate: calendar.selectedDate
    property alias minimumDate: calendar.minimumDate
    property alias maximumDate: calendar.maximumDate
    property bool isRus: true

    signal dateInCalendarClicked(date date)

    // Opens on the month of the selected day, wherever the last visit left the calendar.
    onAboutToShow: {
        if (isNaN(calendar.selectedDate.getTime()))
            return
        calendar.shownMonth = calendar.selectedDate.getMonth()
        calendar.shownYear = calendar.selectedDate.getFullYear()
    }

    /// Selects the day and turns the calendar to its month.
    function showDate(day: date) {
        calendar.selectedDate = day
        calendar.shownMonth = day.getMonth()
        calendar.shownYear = day.getFullYear()
    }

    modal: true
    dim: false
    width: 300
    height: 290
    margins: 0
    padding: Theme.smallSpacing

    background: Rectangle {
        color: Theme.colors.inputSurface
        radius: Theme.boldBorderWidth
        border.color: Theme.colors.border
        // Only while shown: a hidden one keeps no shadow effect nor its texture.
        layer.enabled: Theme.effects.enabled && visible
        layer.effect: Theme.effects.dropShadow
    }

    Components.Calendar {
        id: calendar

        anchors.fill: parent
        locale: Qt.locale(popup.isRus ? "ru_RU" : "en_US")
        onClicked: day => popup.dateInCalendarClicked(day)
    }
}
