pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme
import Kavro.Components

// The members of a group who have read up to this message, as small avatars.
Row {
    id: root

    property var members: []

    spacing: -Theme.scale(4)
    visible: root.members.length > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Прочитали: %1").arg(root.members.map(m => m.name).join(", "))

    Repeater {
        model: root.members.slice(0, 5)

        delegate: Avatar {
            required property var modelData

            width: Theme.scale(16)
            height: Theme.scale(16)
            text: modelData.initials
        }
    }
}
