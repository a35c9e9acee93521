pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Theme
import Kavro.Components

// The members of a group who have read up to this message, as small avatars: five at most,
// then how many more; a click lists them all.
Item {
    id: root

    property var members: []
    // The caption's "of" count; none while 0.
    property int totalMembers: 0
    readonly property int shownAvatars: 5
    // The list of them all, made on its first opening: most rows are never asked.
    property MemberListPopup popup: null

    function showAll() {
        if (!root.popup)
            root.popup = listComponent.createObject(root) as MemberListPopup
        root.popup.members = root.members
        root.popup.totalMembers = root.totalMembers
        root.popup.parentHeight = root.height
        root.popup.open()
    }

    objectName: "readMarks"
    implicitWidth: avatars.implicitWidth
    implicitHeight: avatars.implicitHeight
    visible: root.members.length > 0
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Прочитали: %1").arg(root.members.map(m => m.name).join(", "))
    Accessible.onPressAction: root.showAll()

    Row {
        id: avatars

        spacing: -Theme.scale(4)

        Repeater {
            model: root.members.slice(0, root.shownAvatars)

            delegate: Avatar {
                required property var modelData

                width: Theme.scale(16)
                height: Theme.scale(16)
                text: modelData.initials
            }
        }

        Label {
            objectName: "readMarksMore"
            visible: root.members.length > root.shownAvatars
            leftPadding: Theme.scale(8)
            height: Theme.scale(16)
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            font: Theme.fonts.smallText
            color: Theme.colors.messageStatusText
            text: "+" + (root.members.length - root.shownAvatars)
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.showAll()
    }

    Component {
        id: listComponent

        MemberListPopup {
            popupParent: root
        }
    }
}
