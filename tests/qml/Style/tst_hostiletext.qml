import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components
import Solvek.Chat.Components
import Solvek.Demo

// What a peer or the service names (a reaction, a poll option, a caller, a chat, a folder)
// reaches every control that draws text: whatever it holds, the control shows it as it stands,
// loads nothing and keeps running.
Item {
    id: root

    width: 600
    height: 500

    property string hostile: ""

    Component {
        id: buttonComponent
        Button { text: root.hostile }
    }
    Component {
        id: flatButtonComponent
        Button { text: root.hostile; flat: true; icon.name: "icons/call" }
    }
    Component {
        id: toolButtonComponent
        ToolButton { text: root.hostile }
    }
    Component {
        id: roundButtonComponent
        RoundButton { text: root.hostile }
    }
    Component {
        id: menuItemComponent
        MenuItem { text: root.hostile; icon.name: "icons/call" }
    }
    Component {
        id: menuComponent
        Menu {
            visible: true
            MenuItem { text: root.hostile }
            Action { text: root.hostile }
        }
    }
    Component {
        id: itemDelegateComponent
        ItemDelegate { text: root.hostile; width: 300 }
    }
    Component {
        id: tabButtonComponent
        TabButton { text: root.hostile; icon.name: "icons/call"; display: AbstractButton.TextUnderIcon }
    }
    Component {
        id: switchDelegateComponent
        SwitchDelegate { text: root.hostile }
    }
    Component {
        id: checkDelegateComponent
        CheckDelegate { text: root.hostile }
    }
    Component {
        id: checkBoxComponent
        CheckBox { text: root.hostile }
    }
    Component {
        id: radioComponent
        RadioButton { text: root.hostile }
    }
    Component {
        id: switchComponent
        Switch { text: root.hostile }
    }
    Component {
        id: labelComponent
        Label { text: root.hostile }
    }
    Component {
        id: comboBoxComponent
        ComboBox { model: [root.hostile, "второй"] }
    }
    Component {
        id: toolTipComponent
        ToolTip { text: root.hostile; visible: true }
    }
    Component {
        id: linkComponent
        Link { text: root.hostile }
    }
    Component {
        id: pollComponent
        PollBlock {
            width: 400
            messageId: "m1"
            title: root.hostile
            options: [{ index: 0, text: root.hostile, percent: 0, mine: false },
                { index: 1, text: "второй", percent: 0, mine: false }]
        }
    }
    Component {
        id: reactionsComponent
        ReactionChips {
            width: 400
            messageId: "m1"
            reactions: [{ emoji: root.hostile, count: 2, mine: true }]
        }
    }

    TestCase {
        name: "HostileText"
        when: windowShown

        readonly property var strings: [
            { tag: "markup", text: "<b>bold</b><img src=\"image://probe/markup\"> & <a href=\"x\">x</a>" },
            { tag: "image", text: "<img src=x>" },
            { tag: "very long", text: "W".repeat(20000) + "<img src=\"image://probe/long\">" },
            { tag: "right-to-left marks", text: "\u202E\u200Fשלום<i>x</i>\u200E\u2067a\u2069" },
            { tag: "10000 lines", text: "<img src=\"image://probe/lines\">\n" + "<b>\n".repeat(10000) },
        ]
        readonly property var controls: [
            { tag: "button", component: buttonComponent },
            { tag: "flat button with icon", component: flatButtonComponent },
            { tag: "tool button", component: toolButtonComponent },
            { tag: "round button", component: roundButtonComponent },
            { tag: "menu item", component: menuItemComponent },
            { tag: "menu", component: menuComponent, popup: true },
            { tag: "item delegate", component: itemDelegateComponent },
            { tag: "tab button", component: tabButtonComponent },
            { tag: "switch delegate", component: switchDelegateComponent },
            { tag: "check delegate", component: checkDelegateComponent },
            { tag: "check box", component: checkBoxComponent },
            { tag: "radio button", component: radioComponent },
            { tag: "switch", component: switchComponent },
            { tag: "label", component: labelComponent },
            { tag: "combo box", component: comboBoxComponent, combo: true },
            { tag: "tool tip", component: toolTipComponent, popup: true },
            { tag: "link", component: linkComponent },
            { tag: "poll", component: pollComponent },
            { tag: "reactions", component: reactionsComponent },
        ]

        function texts(item, found) {
            if (item.text !== undefined && String(item.text).indexOf(root.hostile) >= 0)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], found)
            return found
        }

        function test_shownAsItStands_data() {
            const rows = []
            for (const s of strings) {
                for (const c of controls)
                    rows.push(Object.assign({}, c, { tag: c.tag + ", " + s.tag, text: s.text }))
            }
            return rows
        }

        function test_shownAsItStands(data) {
            const before = TestFiles.probeRequests()
            root.hostile = data.text
            const control = createTemporaryObject(data.component, root)
            verify(control)
            if (data.combo)
                control.popup.open()
            const tops = data.popup ? [control.contentItem.parent]
                : data.combo ? [control, control.popup.contentItem.parent] : [control]
            if (data.popup)
                tryVerify(() => control.opened)
            if (data.combo)
                tryVerify(() => control.popup.opened)
            let shown = []
            for (const top of tops) {
                // Laid out: a picture in markup would be asked for by now.
                waitForItemPolished(top)
                shown = texts(top, shown)
            }
            // The control's own text property holds it too; what draws it is a text item.
            const drawn = shown.filter(item => item.textFormat !== undefined)
            verify(drawn.length > 0, "no text item shows it")
            for (const item of drawn)
                compare(item.textFormat, Text.PlainText)
            compare(TestFiles.probeRequests(), before)
            if (data.popup || data.combo)
                (data.combo ? control.popup : control).close()
        }
    }
}
