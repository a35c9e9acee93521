pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The reactions under a message: one chip per emoji with its count; the user's own is
// highlighted, a tap adds or takes back the user's reaction, and a right click lists who
// reacted.
Flow {
    id: root

    property var reactions: []
    property var details: ({})
    property string messageId

    // Who reacted, made on its first opening: most rows are never asked.
    property MemberListPopup popup: null

    signal toggled(string emoji)

    // Who reacted with the emoji, as the people list shows them.
    function peopleOf(emoji: string): var {
        return (root.details[emoji] || []).map(name => ({
            name: String(name),
            initials: String(name).split(" ").filter(w => w !== "").slice(0, 2)
                .map(w => w[0].toUpperCase()).join("")
        }))
    }

    function showPeople(emoji: string, chip: Item) {
        const list = root.peopleOf(emoji)
        if (list.length === 0)
            return
        if (!root.popup)
            root.popup = peopleComponent.createObject(root) as MemberListPopup
        root.popup.popupParent = chip
        root.popup.parentHeight = chip.height
        root.popup.members = list
        root.popup.open()
    }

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

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: root.showPeople(chip.modelData.emoji, chip)
            }
        }
    }

    Component {
        id: peopleComponent

        MemberListPopup {
            maxMembersDisplayed: 6
            arrowPadding: Theme.scale(16)
        }
    }
}
