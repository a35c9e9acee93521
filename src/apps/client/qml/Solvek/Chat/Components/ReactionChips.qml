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

    // At most this many chips until the person asks for the rest: a peer's flood of
    // reactions costs a handful of chips.
    property int maxShown: 10
    property bool expanded: false
    readonly property int hiddenCount: root.expanded ? 0
        : Math.max(0, root.reactions.length - root.maxShown)

    // The chips follow the reactions in place: a changed count redraws its own chip, not all.
    function syncChips() {
        const wanted = root.expanded ? root.reactions.length
            : Math.min(root.reactions.length, root.maxShown)
        for (let i = 0; i < wanted; ++i) {
            const reaction = root.reactions[i]
            const row = {
                emoji: String(reaction.emoji),
                count: Number(reaction.count),
                mine: reaction.mine === true
            }
            if (i >= chips.count) {
                chips.append(row)
                continue
            }
            const shown = chips.get(i)
            if (shown.emoji !== row.emoji || shown.count !== row.count || shown.mine !== row.mine)
                chips.set(i, row)
        }
        if (chips.count > wanted)
            chips.remove(wanted, chips.count - wanted)
    }

    onReactionsChanged: root.syncChips()
    onExpandedChanged: root.syncChips()
    onMaxShownChanged: root.syncChips()
    // A reused row shows another message: its chips start folded again.
    onMessageIdChanged: root.expanded = false
    Component.onCompleted: root.syncChips()

    spacing: Theme.smallSpacing
    visible: root.reactions.length > 0

    ListModel {
        id: chips
    }

    Repeater {
        model: chips

        delegate: Button {
            id: chip

            required property string emoji
            required property int count
            required property bool mine

            objectName: "reaction_" + root.messageId + "_" + chip.emoji
            text: chip.emoji + " " + chip.count
            checkable: false
            highlighted: chip.mine
            flat: !chip.mine
            font: Theme.fonts.smallText
            Accessible.name: chip.emoji + " " + chip.count
            ToolTip.visible: hovered && (root.details[chip.emoji] || []).length > 0
            ToolTip.text: (root.details[chip.emoji] || []).join(", ")
            onClicked: root.toggled(chip.emoji)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: root.showPeople(chip.emoji, chip)
            }
        }
    }

    Button {
        objectName: "reactionsMore_" + root.messageId
        visible: root.hiddenCount > 0
        text: "+" + root.hiddenCount
        flat: true
        font: Theme.fonts.smallText
        Accessible.name: qsTr("Ещё реакции: %1").arg(root.hiddenCount)
        onClicked: root.expanded = true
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
