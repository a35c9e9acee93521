pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The reactions under a message: one chip per emoji with its count; the user's own is
// highlighted, and a tap adds or takes back the user's reaction.
Flow {
    id: root

    property var reactions: []
    property var details: ({})
    property string messageId

    signal toggled(string emoji)

    spacing: Theme.smallSpacing
    visible: root.reactions.length > 0

    Repeater {
        model: root.reactions

        delegate: Button {
            id: chip

            required property var modelData

            objectName: "reaction_" + root.messageId + "_" + chip.modelData.emoji
            text: chip.modelData.emoji + " " + chip.modelData.count
            checkable: false
            highlighted: chip.modelData.mine
            flat: !chip.modelData.mine
            font: Theme.fonts.smallText
            Accessible.name: chip.modelData.emoji + " " + chip.modelData.count
            ToolTip.visible: hovered && (root.details[chip.modelData.emoji] || []).length > 0
            ToolTip.text: (root.details[chip.modelData.emoji] || []).join(", ")
            onClicked: root.toggled(chip.modelData.emoji)
        }
    }
}
