import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// Do not disturb until a chosen moment: a day from the calendar and an hour and minute.
// "Готово" waits for a moment later than the dialog's opening.
Dialog {
    id: dialog

    property date openedAt: new Date()
    property date chosenDay: new Date()
    readonly property date chosen: new Date(dialog.chosenDay.getFullYear(),
                                            dialog.chosenDay.getMonth(),
                                            dialog.chosenDay.getDate(), hours.value,
                                            minutes.value)
    readonly property bool later: dialog.chosen.getTime() > dialog.openedAt.getTime()

    signal chosenMoment(date moment)

    title: qsTr("Настройка")
    modal: true
    onAboutToShow: {
        const now = new Date()
        dialog.openedAt = now
        dialog.chosenDay = now
        hours.value = now.getHours()
        minutes.value = now.getMinutes()
    }
    onAccepted: dialog.chosenMoment(dialog.chosen)

    GridLayout {
        width: parent ? parent.width : implicitWidth
        columns: 2
        columnSpacing: Theme.spacing
        rowSpacing: Theme.spacing

        Label {
            text: qsTr("Дата")
        }
        DateHandler {
            id: dayField

            objectName: "occupiedDate"
            Layout.fillWidth: true
            text: Qt.formatDate(dialog.chosenDay, "dd.MM.yyyy")
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Дата")
            Accessible.description: dayField.text
            Accessible.onPressAction: dayField.calendarClicked()
            onCalendarClicked: {
                calendar.minimumDate = new Date()
                const last = new Date()
                last.setFullYear(last.getFullYear() + 130)
                calendar.maximumDate = last
                calendar.showDate(dialog.chosenDay)
                calendar.open()
            }
        }
        Label {
            text: qsTr("Время")
        }
        RowLayout {
            spacing: Theme.smallSpacing

            SpinBox {
                id: hours

                objectName: "occupiedHours"
                from: 0
                to: 23
                editable: true
                Accessible.name: qsTr("Часы")
            }
            Label {
                text: ":"
            }
            SpinBox {
                id: minutes

                objectName: "occupiedMinutes"
                from: 0
                to: 59
                editable: true
                Accessible.name: qsTr("Минуты")
            }
        }
        Label {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: Theme.colors.secondaryText
            text: qsTr("Установите дату и время, до которой вы не будете получать уведомления о сообщениях и звонках")
        }
    }

    CalendarPopUp {
        id: calendar

        objectName: "occupiedCalendar"
        x: dayField.x
        y: dayField.y + dayField.height
        onDateInCalendarClicked: day => {
            dialog.chosenDay = day
            calendar.close()
        }
    }

    footer: RowLayout {
        spacing: Theme.spacing
        layoutDirection: Qt.RightToLeft

        Button {
            objectName: "occupiedDone"
            text: qsTr("Готово")
            highlighted: true
            enabled: dialog.later
            Accessible.name: text
            onClicked: dialog.accept()
        }
        Button {
            objectName: "occupiedCancel"
            text: qsTr("Отмена")
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
