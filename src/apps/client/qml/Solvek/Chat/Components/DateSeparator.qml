import QtQuick
import Kavro.Theme

// A day's caption between messages, or the marker of the first unread message.
Item {
    id: root

    property string text
    property bool unreadMarker: false

    implicitHeight: Theme.scale(32)
    Accessible.role: Accessible.Separator
    Accessible.name: root.text

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 1
        visible: root.unreadMarker
        color: Theme.colors.accent
    }

    Rectangle {
        anchors.centerIn: parent
        width: caption.implicitWidth + Theme.scale(16)
        height: caption.implicitHeight + Theme.scale(6)
        radius: height / 2
        color: root.unreadMarker ? Theme.colors.accent : Theme.colors.listSectionSurface

        Text {
            id: caption

            anchors.centerIn: parent
            text: root.text
            textFormat: Text.PlainText
            color: root.unreadMarker ? Theme.colors.white : Theme.colors.secondaryText
            font: Theme.fonts.smallText
        }
    }
}
