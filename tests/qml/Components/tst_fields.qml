import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components
import Kavro.Theme

// Fields, editors and clickable labels, driven by the keyboard and the mouse.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: editableComponent
        EditableLabel { width: 300; text: "Alice" }
    }
    Component {
        id: timeComponent
        TimeField {}
    }
    Component {
        id: emailComponent
        TextField { width: 300; validator: EmailValidator {} }
    }
    Component {
        id: busyComponent
        BusyButton { text: "Send" }
    }
    Component {
        id: clickableComponent
        ClickableLabel { text: "Details" }
    }
    Component {
        id: smsComponent
        SmsLengthHint {}
    }

    SignalSpy {
        id: spy
    }

    TestCase {
        name: "Fields"
        when: windowShown

        function init() {
            spy.clear()
            spy.target = null
            spy.signalName = ""
        }

        function field(label) {
            for (let i = 0; i < label.contentItem.children.length; ++i) {
                const child = label.contentItem.children[i]
                if (child instanceof TextField)
                    return child
            }
            return null
        }

        function spyOn(target, signalName) {
            spy.target = target
            spy.signalName = signalName
        }

        // Enter keeps the typed text, Escape and losing focus give the old one back.
        function test_editableLabelEndsAnEdit_data() {
            return [
                { tag: "enter", key: Qt.Key_Return, text: "Alice Smith", edited: 1 },
                { tag: "escape", key: Qt.Key_Escape, text: "Alice", edited: 0 },
                { tag: "focus lost", key: -1, text: "Alice", edited: 0 },
            ]
        }

        function test_editableLabelEndsAnEdit(data) {
            const label = createTemporaryObject(editableComponent, root)
            spyOn(label, "textEdited")
            mouseClick(label)
            verify(label.edit)
            const input = field(label)
            tryVerify(() => input.activeFocus)
            compare(input.text, "Alice")
            for (const c of " Smith")
                keyClick(c)
            if (data.key === -1)
                root.forceActiveFocus()
            else
                keyClick(data.key)
            verify(!label.edit)
            compare(label.text, data.text)
            compare(spy.count, data.edited)
        }

        function test_readOnlyLabelDoesNotEdit() {
            const label = createTemporaryObject(editableComponent, root)
            label.readOnly = true
            mouseClick(label)
            verify(!label.edit)
            label.forceActivate()
            verify(label.edit)
            verify(!label.readOnly)
            // Becoming read-only ends an edit without keeping it.
            field(label).text = "Bob"
            label.readOnly = true
            verify(!label.edit)
            compare(label.text, "Alice")
        }

        function test_timeFieldValidity_data() {
            return [
                { tag: "morning", text: "09:30", valid: true },
                { tag: "midnight", text: "00:00", valid: true },
                { tag: "last minute", text: "23:59", valid: true },
                { tag: "hour 24", text: "24:00", valid: false },
                { tag: "minute 60", text: "12:60", valid: false },
                { tag: "incomplete", text: "7:", valid: false },
            ]
        }

        function test_timeFieldValidity(data) {
            const time = createTemporaryObject(timeComponent, root)
            time.forceActiveFocus()
            for (const c of data.text.replace(":", ""))
                keyClick(c)
            compare(time.valid, data.valid, time.text)
        }

        function test_emailValidator_data() {
            return [
                { tag: "plain", text: "alice@example.org", valid: true },
                { tag: "subdomain", text: "a.b+c@mail.example.co", valid: true },
                { tag: "no domain dot", text: "alice@example", valid: false },
                { tag: "no at", text: "alice.example.org", valid: false },
                { tag: "empty", text: "", valid: false },
            ]
        }

        function test_emailValidator(data) {
            const email = createTemporaryObject(emailComponent, root)
            email.text = data.text
            compare(email.acceptableInput, data.valid)
        }

        // A busy button cannot be pressed again and gets its text back when done.
        function test_busyButton() {
            const button = createTemporaryObject(busyComponent, root)
            spyOn(button, "clicked")
            button.busy = true
            verify(!button.enabled)
            compare(button.text, "")
            mouseClick(button)
            compare(spy.count, 0)
            button.busy = false
            compare(button.text, "Send")
            mouseClick(button)
            compare(spy.count, 1)
        }

        function test_clickableLabel_data() {
            return [
                { tag: "clickable", clickable: true, enabled: true, clicks: 1 },
                { tag: "not clickable", clickable: false, enabled: true, clicks: 0 },
                { tag: "disabled", clickable: true, enabled: false, clicks: 0 },
            ]
        }

        function test_clickableLabel(data) {
            const label = createTemporaryObject(clickableComponent, root,
                { clickable: data.clickable, enabled: data.enabled })
            spyOn(label, "clicked")
            mouseClick(label)
            compare(spy.count, data.clicks)
        }

        // 140 plain characters or 70 others make one message; past 280 the hint turns red.
        function test_smsLengthHint_data() {
            return [
                { tag: "one plain", message: "a".repeat(140), count: 1, tooLong: false },
                { tag: "two plain", message: "a".repeat(141), count: 2, tooLong: false },
                { tag: "one cyrillic", message: "я".repeat(70), count: 1, tooLong: false },
                { tag: "two cyrillic", message: "я".repeat(71), count: 2, tooLong: false },
                { tag: "too long", message: "a".repeat(281), count: 3, tooLong: true },
            ]
        }

        function test_smsLengthHint(data) {
            const hint = createTemporaryObject(smsComponent, root, { message: data.message })
            compare(hint.messageCount, data.count)
            verify(hint.text.indexOf(data.message.length + "/280") >= 0, hint.text)
            compare(Qt.colorEqual(hint.color, Theme.colors.accentNegative), data.tooLong)
        }
    }
}
