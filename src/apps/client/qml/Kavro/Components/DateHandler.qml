import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A date with a button that opens the calendar.
Frame {
    id: root

    property string text

    signal calendarClicked

    implicitWidth: 110
    implicitHeight: 32
    padding: 0
    leftPadding: Theme.spacing

    background: Rectangle {
        radius: Theme.radius
        color: root.enabled ? Theme.colors.inputSurface : Theme.colors.secondarySurface
        opacity: root.enabled ? 1 : 0.65
        border.color: Theme.colors.border
    }

    Label {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Theme.fonts.smallText
    }

    IconButton {
        anchors.right: parent.right
        anchors.rightMargin: Theme.smallSpacing
        anchors.verticalCenter: parent.verticalCenter
        name: "icons/calendar"
        toolTip: qsTr("Выбрать дату")
        opacity: root.enabled ? 1 : 0.5
        onClicked: root.calendarClicked()
    }
}
