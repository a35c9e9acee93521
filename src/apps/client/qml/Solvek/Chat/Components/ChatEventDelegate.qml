pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme

// A chat event (centred text the client made, every name escaped), or a day's caption
// between messages and the marker of the first unread message (a separator: a pill).
MessageRow {
    id: root

    readonly property bool unreadMarker: root.separator && root.identifier === "new"

    implicitHeight: root.separator ? Theme.scale(32) : label.implicitHeight + Theme.spacing
    Accessible.role: root.separator ? Accessible.Separator : Accessible.StaticText
    Accessible.name: root.separator ? root.text : label.text

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        visible: root.unreadMarker
        color: Theme.colors.accent
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.separator ? (root.height - height) / 2 : 0
        width: root.separator ? label.implicitWidth + Theme.scale(16) : label.width
        height: root.separator ? label.implicitHeight + Theme.scale(6) : label.height
        radius: height / 2
        color: root.unreadMarker ? Theme.colors.accent
            : root.separator ? Theme.colors.listSectionSurface : "transparent"

        Text {
            id: label

            objectName: "eventText_" + root.identifier
            anchors.centerIn: parent
            width: Math.min(implicitWidth, Theme.maxChatEventWidth)
            text: root.text
            textFormat: root.separator ? Text.PlainText : Text.StyledText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: root.unreadMarker ? Theme.colors.white : Theme.colors.secondaryText
            font: Theme.fonts.smallText
        }
    }
}
