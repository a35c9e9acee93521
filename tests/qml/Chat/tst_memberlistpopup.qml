import QtQuick
import QtTest
import Solvek.Chat.Components

// The people behind read marks and reactions: the caption counts them against the total,
// the list scrolls past its limit, an emptied list closes the popup, and it opens above the
// anchor when there is room, below it otherwise. Read marks show five avatars and how many
// more, and list everybody on a click; a reaction's right click lists who reacted.
Item {
    id: root

    width: 600
    height: 500

    Item {
        id: anchor

        x: 400
        y: 300
        width: 100
        height: 20
    }

    MemberListPopup {
        id: popup

        popupParent: anchor
        popupBaseX: 0
        popupBaseY: 0
        parentHeight: anchor.height
    }

    ReadMarks {
        id: marks

        x: 400
        y: 450
    }

    ReactionChips {
        id: chips

        x: 400
        y: 400
        width: 150
        messageId: "m1"
        reactions: [{ emoji: "👍", count: 2, mine: false }]
        details: ({ "👍": ["Bob Baker", "Carol Cole"] })
    }

    ReactionChips {
        id: pendingChips

        x: 400
        y: 350
        width: 150
        messageId: "m2"
        reactions: [{ emoji: "👍", count: 2, mine: false }]
    }

    SignalSpy {
        id: detailsSpy

        target: pendingChips
        signalName: "detailsRequested"
    }

    function people(count: int): var {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ name: "Person " + i, avatarId: "", contactId: "id-" + i, initials: "P" + i })
        return list
    }

    TestCase {
        name: "MemberListPopup"
        when: windowShown

        function init() {
            anchor.y = 300
            anchor.width = 100
            popup.totalMembers = 0
            popup.maxMembersDisplayed = 4
            popup.members = []
        }

        function cleanup() {
            popup.close()
            tryVerify(() => !popup.visible)
        }

        function test_rows_data() {
            return [
                { tag: "read by two of five", count: 2, total: 5, caption: "Прочитали 2 из 5",
                  scrolls: false },
                { tag: "seven readers", count: 7, total: 9, caption: "Прочитали 7 из 9",
                  scrolls: true },
                { tag: "a reaction", count: 3, total: 0, caption: "", scrolls: false }
            ]
        }

        function test_rows(data) {
            popup.members = root.people(data.count)
            popup.totalMembers = data.total
            popup.open()
            tryVerify(() => popup.opened)
            const caption = findChild(popup.contentItem, "memberListCaption")
            compare(caption.visible, data.caption !== "")
            if (data.caption !== "")
                compare(caption.text, data.caption)
            const list = findChild(popup.contentItem, "memberList")
            compare(list.count, data.count)
            compare(findChild(popup.contentItem, "memberListScrollBar").policy === 2 /* AlwaysOn */,
                    data.scrolls)
            // At most maxMembersDisplayed rows are in view.
            verify(list.height <= popup.rowHeight * popup.maxMembersDisplayed)
        }

        function test_emptiedListCloses() {
            popup.members = root.people(2)
            popup.open()
            tryVerify(() => popup.opened)
            popup.members = []
            tryVerify(() => !popup.visible)
            compare(popup.shownCount, 0)
        }

        // A copy: changing the array handed in does not change the rows until it is set again.
        function test_keepsItsCopy() {
            const members = root.people(2)
            popup.members = members
            members.push({ name: "Late", initials: "L" })
            compare(popup.shownCount, 2)
        }

        function test_placement_data() {
            return [
                { tag: "room above", y: 400, above: true },
                { tag: "at the top", y: 10, above: false }
            ]
        }

        function test_placement(data) {
            anchor.y = data.y
            popup.members = root.people(3)
            popup.open()
            tryVerify(() => popup.opened)
            compare(popup.pointsDown, data.above)
            if (data.above)
                verify(popup.y + popup.height <= 0)
            else
                verify(popup.y >= anchor.height)
            // Always to the left of the anchor point.
            verify(popup.x + popup.width <= 0)
        }

        function test_closesWhenTheAnchorResizes() {
            popup.members = root.people(2)
            popup.open()
            tryVerify(() => popup.opened)
            anchor.width = 150
            tryVerify(() => !popup.visible)
        }

        function test_readMarksListEverybody() {
            marks.members = root.people(7)
            marks.totalMembers = 9
            const more = findChild(marks, "readMarksMore")
            verify(more.visible)
            compare(more.text, "+2")
            // The avatars are laid out when the scene is next polished.
            tryVerify(() => marks.width > 0)
            mouseClick(marks)
            tryVerify(() => marks.popup.opened)
            compare(marks.popup.shownCount, 7)
            compare(findChild(marks.popup.contentItem, "memberListCaption").text,
                    "Прочитали 7 из 9")
            marks.popup.close()
            tryVerify(() => !marks.popup.visible)
            marks.members = root.people(3)
            verify(!more.visible)
        }

        // Who reacted is asked for at the right click; the list opens when the people arrive,
        // follows them, and once closed by the user stays closed.
        function test_reactionPeopleArriveLater() {
            const chip = findChild(pendingChips, "reaction_m2_👍")
            verify(chip)
            waitForItemPolished(chip)
            mouseClick(chip, chip.width / 2, chip.height / 2, Qt.RightButton)
            compare(detailsSpy.count, 1)
            compare(detailsSpy.signalArguments[0][0], "👍")
            verify(!pendingChips.popup || !pendingChips.popup.visible)
            pendingChips.details = { "👍": ["Bob Baker"] }
            tryVerify(() => pendingChips.popup && pendingChips.popup.opened)
            compare(pendingChips.popup.shownCount, 1)
            pendingChips.details = { "👍": ["Bob Baker", "Carol Cole"] }
            compare(pendingChips.popup.shownCount, 2)
            pendingChips.popup.close()
            tryVerify(() => !pendingChips.popup.visible)
            pendingChips.details = { "👍": ["Bob Baker"] }
            verify(!pendingChips.popup.visible)
        }

        function test_reactionListsWhoReacted() {
            const chip = findChild(chips, "reaction_m1_👍")
            verify(chip)
            waitForItemPolished(chip)
            mouseClick(chip, chip.width / 2, chip.height / 2, Qt.RightButton)
            tryVerify(() => chips.popup.opened)
            compare(chips.popup.shownCount, 2)
            verify(!findChild(chips.popup.contentItem, "memberListCaption").visible)
            chips.popup.close()
            tryVerify(() => !chips.popup.visible)
        }
    }
}
