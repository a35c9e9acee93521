import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components

// Pickers, combo boxes and search fields: choosing by mouse and keyboard, and what Escape and
// Enter mean.
Item {
    id: root

    width: 600
    height: 500

    ListModel {
        id: people
        ListElement { name: "Anna" }
        ListElement { name: "Boris" }
    }

    Component {
        id: tagFieldComponent
        TagSearchField { width: 400 }
    }
    Component {
        id: rateComponent
        PlaybackRateComboBox {}
    }

    ListModel {
        id: departments
        ListElement { identifier: "d1"; name: "Sales"; section: "Moscow" }
        ListElement { identifier: "d2"; name: "Support"; section: "Moscow" }
        ListElement { identifier: "d3"; name: "Accounts"; section: "Kazan" }
    }
    Component {
        id: searchComboComponent
        SearchComboBox { x: 10; y: 10; width: 300; model: departments; text: "Sales" }
    }

    ListModel {
        id: numbers
        ListElement { text: "+7 900 000-00-01"; section: "Recent" }
        ListElement { text: "+7 900 000-00-02"; section: "Recent" }
        ListElement { text: "Other number"; section: "separator" }
    }
    Component {
        id: sectionComboComponent
        SectionComboBox { x: 10; y: 10; width: 300; model: numbers; textRole: "text" }
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Pickers"
        when: windowShown

        function init() {
            spy.clear()
            spy.target = null
            spy.signalName = ""
        }

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
        }

        function shownTexts(item) {
            return findAll(item, child => child instanceof Text && child.visible && child.text !== "", [])
                .map(text => text.text)
        }

        function tagField(withTags) {
            const field = createTemporaryObject(tagFieldComponent, root)
            if (withTags)
                field.model = people
            field.setFocus()
            return field
        }

        // Escape empties the typed text first, then the chosen tags, then closes.
        function test_tagFieldEscape_data() {
            return [
                { tag: "typed text", tags: true, typed: "an", signalName: "", text: "" },
                { tag: "tags, nothing typed", tags: true, typed: "", signalName: "clear", text: "" },
                { tag: "empty", tags: false, typed: "", signalName: "close", text: "" },
            ]
        }

        function test_tagFieldEscape(data) {
            const field = tagField(data.tags)
            for (const signalName of ["clear", "close"]) {
                if (signalName === data.signalName) {
                    spy.target = field
                    spy.signalName = signalName
                }
            }
            for (const c of data.typed)
                keyClick(c)
            compare(field.searchString, data.typed)
            keyClick(Qt.Key_Escape)
            compare(field.searchString, data.text)
            if (data.signalName !== "")
                compare(spy.count, 1)
        }

        function test_tagFieldEnterNeedsText() {
            const field = tagField(false)
            spy.target = field
            spy.signalName = "enter"
            keyClick(Qt.Key_Return)
            compare(spy.count, 0)
            keyClick("b")
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
        }

        // A tag's close button asks to remove it.
        function test_tagFieldTagsRemoveOnClick() {
            const field = tagField(true)
            compare(field.count, 2)
            spy.target = field
            spy.signalName = "remove"
            const tags = findAll(field, item => item instanceof Tag, [])
            compare(tags.map(tag => tag.text), ["Anna", "Boris"])
            const close = findAll(tags[1], item => item.name === "icons/close-enable-1", [])[0]
            tryCompare(tags[1], "scale", 1)
            mouseClick(close)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 1)
        }

        function test_playbackRateChoice_data() {
            return [
                { tag: "1.5x", index: 1, rate: 1.5 },
                { tag: "2.5x", index: 3, rate: 2.5 },
            ]
        }

        function test_playbackRateChoice(data) {
            const box = createTemporaryObject(rateComponent, root, { x: 100, y: 10 })
            compare(box.currentValue, 1.0)
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            const rows = findAll(box.popup.contentItem, item => item instanceof ItemDelegate, [])
            const row = rows.find(item => item.index === data.index)
            verify(row)
            mouseClick(row)
            tryCompare(box.popup, "visible", false)
            compare(box.currentIndex, data.index)
            compare(box.currentValue, data.rate)
            compare(box.displayText, data.tag)
        }
    
        function openSearchCombo(properties) {
            const box = createTemporaryObject(searchComboComponent, root, properties)
            mouseClick(box)
            tryVerify(() => box.searchField !== null && box.searchField.activeFocus)
            return box
        }

        // The search field takes the keys at once; each change of its text is reported, and
        // Escape closes the list and empties the search.
        function test_searchComboSearchesAsYouType() {
            const box = openSearchCombo({})
            const list = box.searchField.parent.parent
            spy.target = box
            spy.signalName = "searchTextChanged"
            keyClick("s")
            keyClick("u")
            compare(spy.signalArguments.map(args => args[0]), ["s", "su"])
            keyClick(Qt.Key_Escape)
            tryCompare(list, "visible", false)
            compare(spy.signalArguments.map(args => args[0]), ["s", "su", ""])
        }

        // The current item is checked; a click picks another, closes the list and empties
        // the search for the next time.
        function test_searchComboPicks_data() {
            return [
                { tag: "another", current: "d1", row: 1, picked: "d2" },
                { tag: "same again", current: "d1", row: 0, picked: "d1" },
            ]
        }

        function test_searchComboPicks(data) {
            const box = openSearchCombo({ currentItemId: data.current })
            keyClick("a")
            const list = box.searchField.parent.parent
            const rows = findAll(list, item => item.identifier !== undefined && item.visible, [])
            compare(rows.filter(row => row.checked).map(row => row.identifier), [data.current])
            compare(shownTexts(list).filter(text => text === "Moscow" || text === "Kazan").sort(),
                ["Kazan", "Moscow"])
            spy.target = box
            spy.signalName = "itemClicked"
            mouseClick(rows.find(row => row.index === data.row))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.picked)
            compare(box.currentIndex, data.row)
            tryCompare(list, "visible", false)
            compare(box.searchField.text, "")
        }

        // The list groups its rows under their section; "separator" is a line, not a title. A
        // row is picked by mouse or keyboard, and the arrows step with the list closed.
        function test_sectionComboGroupsAndPicks_data() {
            return [
                { tag: "mouse", mouse: true },
                { tag: "keyboard", mouse: false },
            ]
        }

        function test_sectionComboGroupsAndPicks(data) {
            const box = createTemporaryObject(sectionComboComponent, root)
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            const list = box.popup.contentItem
            tryVerify(() => shownTexts(list).indexOf("Recent") >= 0)
            compare(shownTexts(list).filter(text => text === "Recent" || text === "separator"),
                ["Recent"])
            compare(findAll(list, item => item instanceof Line && item.visible, []).length, 1)
            const rows = findAll(list, item => item.checked !== undefined && item.text !== undefined, [])
            compare(rows.map(row => row.text).sort(), ["+7 900 000-00-01", "+7 900 000-00-02",
                "Other number"])
            if (data.mouse) {
                // The popup takes the mouse once it has been drawn.
                waitForRendering(list)
                mouseClick(rows.find(row => row.text === "Other number"))
            } else {
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Return)
            }
            tryCompare(box.popup, "visible", false)
            compare(box.currentIndex, 2)
            compare(box.displayText, "Other number")
            keyClick(Qt.Key_Up)
            compare(box.displayText, "+7 900 000-00-02")
        }
    }
}
