pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components

// A meeting invitation: its link (the row's text) opens the meeting as every meeting link
// does, and the menu copies it.
BaseMessageDelegate {
    id: root

    function joinMeeting() {
        root.requestJoinCall(root.text)
    }

    menuLink: root.text
    accessibleText: qsTr("Видеовстреча")

    RowLayout {
        objectName: "meetingInvitation_" + root.identifier
        Layout.fillWidth: true
        spacing: Theme.spacing

        Icon {
            name: "icons/video-cam"
            color: Theme.colors.accent
        }

        Text {
            Layout.fillWidth: true
            text: qsTr("Видеовстреча")
            elide: Text.ElideRight
            font: Theme.fonts.control
            color: Theme.colors.text
        }

        Button {
            objectName: "joinMeeting_" + root.identifier
            text: qsTr("Присоединиться")
            Accessible.name: text
            onClicked: root.joinMeeting()
        }
    }
}
