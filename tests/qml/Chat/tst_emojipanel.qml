import QtQuick
import QtTest
import Solvek.Chat.Components

// The emoji panel and the quick reaction picker hand over the characters of the emoji
// chosen and remember it as recent.
TestCase {
    id: testCase

    name: "EmojiPanel"
    when: windowShown
    width: 600
    height: 600
    visible: true

    Component {
        id: panelComponent

        EmojiPanel {
        }
    }

    Component {
        id: popupComponent

        ReactionPopup {
        }
    }

    SignalSpy {
        id: clicked

        signalName: "emojiClicked"
    }

    function test_panelInsertsTheChosenEmoji() {
        const panel = createTemporaryObject(panelComponent, testCase)
        clicked.clear()
        clicked.target = panel
        // A closed panel holds none of the catalogue's thousands of items.
        compare(findChild(panel.contentItem, "emoji_1F600"), null)
        panel.open()
        tryVerify(() => panel.opened)
        verify(findChild(panel.contentItem, "emojiCategory_0"))
        const grinning = findChild(panel.contentItem, "emoji_1F600")
        verify(grinning)
        tryVerify(() => grinning.width > 0 && grinning.visible)
        mouseClick(grinning)
        compare(clicked.count, 1)
        compare(clicked.signalArguments[0][0], "😀")
        compare(panel.emojiHandler.recentEmojis[0], "1F600")
        // Opening again shows it among the recent ones.
        panel.close()
        tryVerify(() => !panel.visible)
        panel.open()
        compare(panel.recent[0], "1F600")
    }

    function test_reactionPickerOffersSixAndThePanel() {
        const popup = createTemporaryObject(popupComponent, testCase)
        clicked.clear()
        clicked.target = popup
        popup.open()
        tryVerify(() => popup.opened)
        compare(popup.shown.length, 6)
        const more = findChild(popup.contentItem, "reactionMore")
        verify(more)
        const thumbs = findChild(popup.contentItem, "quickReaction_1F44D")
        verify(thumbs)
        tryVerify(() => thumbs.width > 0)
        waitForRendering(popup.contentItem)
        mouseClick(thumbs)
        compare(clicked.count, 1)
        compare(clicked.signalArguments[0][0], "👍")
        tryVerify(() => !popup.visible)
        compare(popup.emojiHandler.recentEmojis[0], "1F44D")

        const panelWanted = signalSpyComponent.createObject(testCase,
            { target: popup, signalName: "moreRequested" })
        popup.open()
        tryVerify(() => popup.opened)
        mouseClick(findChild(popup.contentItem, "reactionMore"))
        compare(panelWanted.count, 1)
        tryVerify(() => !popup.visible)
        panelWanted.destroy()
    }

    Component {
        id: signalSpyComponent

        SignalSpy {
        }
    }
}
