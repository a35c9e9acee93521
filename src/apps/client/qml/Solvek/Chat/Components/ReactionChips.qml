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

    // The emoji whose people were asked for by a right click and the chip clicked: the
    // list comes from the service, so the popup opens (or follows) when it arrives.
    property string shownEmoji: ""
    property Item shownChip: null

    signal toggled(string emoji)
    // Who reacted with the emoji is wanted (the list asks the service).
    signal detailsRequested(string emoji)

    onDetailsChanged: root.followPeople()

    // Who reacted with the emoji, as the people list shows them.
    function peopleOf(emoji: string): var {
        return (root.details[emoji] || []).map(name => ({
            name: String(name),
            initials: String(name).split(" ").filter(w => w !== "").slice(0, 2)
                .map(w => w[0].toUpperCase()).join("")
        }))
    }

    function showPeople(emoji: string, chip: Item) {
        root.shownEmoji = emoji
        root.shownChip = chip
        root.detailsRequested(emoji)
        root.followPeople()
    }

    // The popup takes the people of the shown emoji; with nobody (yet) it stays closed.
    function followPeople() {
        if (root.shownEmoji === "" || !root.shownChip)
            return
        const list = root.peopleOf(root.shownEmoji)
        if (list.length === 0) {
            if (root.popup)
                root.popup.close()
            return
        }
        if (!root.popup)
            root.popup = peopleComponent.createObject(root) as MemberListPopup
        root.popup.popupParent = root.shownChip
        root.popup.parentHeight = root.shownChip.height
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
            // Closed by the user: a later change of the people does not bring it back.
            onClosed: {
                if (root.peopleOf(root.shownEmoji).length > 0)
                    root.shownEmoji = ""
            }
        }
    }
}
