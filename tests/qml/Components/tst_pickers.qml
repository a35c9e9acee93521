import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components

// Pickers and search fields: choosing by mouse and keyboard, and what Escape and Enter mean.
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

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Pickers"
        when: windowShown

        function init() {
            spy.clear()
        }

        function findAll(item, test, found) {
            if (test(item))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], test, found)
            return found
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
    }
}
