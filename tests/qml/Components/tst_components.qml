import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components
import Kavro.Theme

// Shared components, driven through their properties and inputs.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: badgeComponent
        Badge {}
    }
    Component {
        id: iconButtonComponent
        IconButton { name: "icons/fax"; toolTip: "Факс" }
    }
    Component {
        id: avatarComponent
        Avatar { width: 40; height: 40 }
    }
    Component {
        id: tagComponent
        Tag {}
    }
    Component {
        id: errorComponent
        ErrorLabel {}
    }
    Component {
        id: countedComponent
        CountedTextField { maximumLength: 5; width: 200 }
    }
    Component {
        id: searchComponent
        SearchField { width: 300 }
    }

    SignalSpy {
        id: searchSpy
        signalName: "search"
    }
    SignalSpy {
        id: escapeSpy
        signalName: "escapePressed"
    }

    TestCase {
        name: "Components"
        when: windowShown

        function cleanup() {
            searchSpy.clear()
            escapeSpy.clear()
        }

        function findText(item, pattern) {
            if (item instanceof Text && (pattern === undefined || pattern.test(item.text)))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], pattern)
                if (found)
                    return found
            }
            return null
        }

        // Names and texts from other people never become markup.
        function test_othersTextIsShownAsPlainText_data() {
            return [
                { tag: "badge", component: badgeComponent },
                { tag: "avatar", component: avatarComponent },
                { tag: "tag", component: tagComponent },
                { tag: "error", component: errorComponent },
            ]
        }

        function test_othersTextIsShownAsPlainText(data) {
            const item = createTemporaryObject(data.component, root)
            item.text = "<b>Eve</b> & <img src=\"x\">"
            const label = findText(item)
            verify(label)
            compare(label.textFormat, Text.PlainText)
            compare(label.text, "<b>Eve</b> & <img src=\"x\">")
        }

        // An icon button makes its tool tip when first hovered, and shows it then.
        function test_iconButtonToolTipOnHover() {
            const button = createTemporaryObject(iconButtonComponent, root, { x: 20, y: 20 })
            waitForRendering(button)
            verify(!findChild(button, "iconButtonToolTip"))
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => findChild(button, "iconButtonToolTip") !== null)
            const tip = findChild(button, "iconButtonToolTip")
            tryVerify(() => tip.visible)
            compare(tip.text, "Факс")
            mouseMove(root, root.width - 1, root.height - 1)
            tryVerify(() => !tip.visible)
        }

        function test_badgeGrowsWithItsText() {
            const badge = createTemporaryObject(badgeComponent, root)
            badge.text = "1"
            compare(badge.width, badge.height)
            badge.text = "1234"
            verify(badge.width > badge.height)
        }

        function test_countedFieldStopsAtItsMaximum() {
            const field = createTemporaryObject(countedComponent, root)
            field.forceActiveFocus()
            for (let i = 0; i < 7; ++i)
                keyClick(Qt.Key_X)
            compare(field.text, "xxxxx")
            const counter = findText(field, /^\d+\/\d+$/)
            verify(counter)
            compare(counter.text, "5/5")
            keyClick(Qt.Key_Escape)
            compare(field.text, "")
        }

        function test_searchFieldSearchesAndClears() {
            const search = createTemporaryObject(searchComponent, root)
            searchSpy.target = search
            escapeSpy.target = search
            search.focusSearch()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(search.text, "ab")
            keyClick(Qt.Key_Return)
            compare(searchSpy.count, 1)
            compare(searchSpy.signalArguments[0][0], "ab")
            // Escape clears a filled field first, then tells the page.
            keyClick(Qt.Key_Escape)
            compare(search.text, "")
            compare(escapeSpy.count, 0)
            keyClick(Qt.Key_Escape)
            compare(escapeSpy.count, 1)
        }

        function test_searchFieldHidesAndShows() {
            const search = createTemporaryObject(searchComponent, root)
            verify(search.showSearch)
            search.toggleSearch()
            tryCompare(search, "height", 0)
            search.toggleSearch()
            tryCompare(search, "height", search.implicitHeight)
        }
    }
}
