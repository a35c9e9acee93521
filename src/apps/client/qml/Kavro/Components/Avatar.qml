import QtQuick
import Kavro.Theme

// A coloured disc with initials, or a placeholder icon when there are none.
Circle {
    id: root

    property string text
    property color statusColor: Theme.colors.accentPositive
    property bool showStatus: false
    property string placeholderIcon
    property color placeholderColor: "white"
    property int placeholderSize: Theme.iconSize
    property bool hovered: mouse.containsMouse
    property bool hoverEnabled: false

    radius: 40
    color: Theme.colors.accentPositive

    Text {
        anchors.centerIn: parent
        text: root.text
        color: "white"
        font: Theme.fonts.smallText
        textFormat: Text.PlainText
    }

    Icon {
        anchors.centerIn: parent
        width: root.placeholderSize
        height: root.placeholderSize
        visible: root.text === "" && root.placeholderIcon !== ""
        name: root.placeholderIcon
        color: root.placeholderColor
    }

    Circle {
        x: root.width - 12
        y: root.height - 12
        radius: 12
        visible: root.showStatus
        color: root.statusColor
        border.width: Theme.boldBorderWidth
        border.color: Theme.colors.primarySurface
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: root.hoverEnabled
    }
}
