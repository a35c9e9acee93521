import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme

// A period's bounds: "C" a date and a time, "По" a date and a time. The dates are chosen in a
// calendar the owner opens beside the date field it is told of.
GridLayout {
    id: row

    property string sinceDate
    property string sinceTime
    property string tillDate
    property string tillTime
    property bool clearSinceVisible: false
    property bool clearTillVisible: false
    readonly property real clearColumnWidth: row.clearSinceVisible || row.clearTillVisible
        ? clearSince.implicitWidth : 0

    signal sinceCalendarClicked(real x, real y, real width, real height)
    signal tillCalendarClicked(real x, real y, real width, real height)
    signal sinceTimeEdited(string time)
    signal tillTimeEdited(string time)
    signal clearSinceDateTime
    signal clearTillDateTime

    columns: 4
    columnSpacing: Theme.spacing

    Label {
        text: "C"
    }
    DateHandler {
        id: sinceField

        objectName: "scheduleSinceDate"
        Layout.fillWidth: true
        text: row.sinceDate
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Дата начала")
        Accessible.description: row.sinceDate
        Accessible.onPressAction: sinceField.calendarClicked()
        onCalendarClicked: row.sinceCalendarClicked(sinceField.x, sinceField.y, sinceField.width,
                                                    sinceField.height)
    }
    TimeField {
        objectName: "scheduleSinceTime"
        text: row.sinceTime
        Accessible.name: qsTr("Время начала")
        onTextEdited: row.sinceTimeEdited(text)
    }
    // A cell of its own even while hidden, so that both rows keep their columns.
    Item {
        Layout.preferredWidth: row.clearColumnWidth
        Layout.preferredHeight: clearSince.implicitHeight

        IconButton {
            id: clearSince

            objectName: "scheduleClearSince"
            anchors.centerIn: parent
            visible: row.clearSinceVisible
            name: "icons/close-enable"
            toolTip: qsTr("Очистить начало")
            onClicked: row.clearSinceDateTime()
        }
    }

    Label {
        text: qsTr("По")
    }
    DateHandler {
        id: tillField

        objectName: "scheduleTillDate"
        Layout.fillWidth: true
        text: row.tillDate
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Дата окончания")
        Accessible.description: row.tillDate
        Accessible.onPressAction: tillField.calendarClicked()
        onCalendarClicked: row.tillCalendarClicked(tillField.x, tillField.y, tillField.width,
                                                   tillField.height)
    }
    TimeField {
        objectName: "scheduleTillTime"
        text: row.tillTime
        Accessible.name: qsTr("Время окончания")
        onTextEdited: row.tillTimeEdited(text)
    }
    // A cell of its own even while hidden, so that both rows keep their columns.
    Item {
        Layout.preferredWidth: row.clearColumnWidth
        Layout.preferredHeight: clearTill.implicitHeight

        IconButton {
            id: clearTill

            objectName: "scheduleClearTill"
            anchors.centerIn: parent
            visible: row.clearTillVisible
            name: "icons/close-enable"
            toolTip: qsTr("Очистить окончание")
            onClicked: row.clearTillDateTime()
        }
    }
}
