import QtQuick
import QtTest
import Solvek.Chat.Components

// The reactions under a message: a flood of them shows a handful of chips and a "+N" one, and
// a changed count redraws its own chip in place rather than every chip.
TestCase {
    id: testCase

    name: "ReactionChips"
    when: windowShown
    width: 600
    height: 400
    visible: true

    Component {
        id: chipsComponent

        ReactionChips {
            width: 400
            messageId: "m1"
        }
    }

    function flood(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ emoji: "e" + i, count: count - i, mine: false })
        return list
    }

    function chipsShown(item) {
        let shown = 0
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.visible && String(child.objectName).startsWith("reaction_m1_"))
                ++shown
        }
        return shown
    }

    function test_aFloodShowsAHandfulOfChips() {
        const chips = createTemporaryObject(chipsComponent, testCase, { reactions: flood(500) })
        verify(chips)
        compare(chipsShown(chips), chips.maxShown)
        const more = findChild(chips, "reactionsMore_m1")
        verify(more && more.visible)
        compare(more.text, "+" + (500 - chips.maxShown))
        // Asked for, the rest of what the message keeps shows.
        chips.reactions = flood(30)
        compare(more.text, "+" + (30 - chips.maxShown))
        mouseClick(more)
        compare(chipsShown(chips), 30)
        verify(!more.visible)
    }

    function test_aChangedCountRedrawsItsOwnChip() {
        const chips = createTemporaryObject(chipsComponent, testCase, { reactions: flood(5) })
        verify(chips)
        const first = findChild(chips, "reaction_m1_e0")
        const second = findChild(chips, "reaction_m1_e1")
        verify(first && second)
        const changed = flood(5)
        changed[1] = { emoji: "e1", count: 99, mine: true }
        chips.reactions = changed
        compare(findChild(chips, "reaction_m1_e0"), first)
        compare(findChild(chips, "reaction_m1_e1"), second)
        compare(second.text, "e1 99")
        verify(second.highlighted)
        compare(chipsShown(chips), 5)
    }
}
