import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components

// Names and titles come from peers and the service: markup in them shows as it stands and
// never loads anything.
Item {
    id: root

    width: 600
    height: 500

    readonly property string markup: "<img src=\"http://127.0.0.1:1/x.png\"><b>bold</b>"

    Component {
        id: labelComponent
        Label { text: root.markup }
    }
    Component {
        id: checkBoxComponent
        CheckBox { text: root.markup }
    }
    Component {
        id: radioComponent
        RadioButton { text: root.markup }
    }
    Component {
        id: switchComponent
        Switch { text: root.markup }
    }
    Component {
        id: checkDelegateComponent
        CheckDelegate { text: root.markup }
    }
    Component {
        id: groupBoxComponent
        GroupBox { title: root.markup }
    }
    Component {
        id: dialogComponent
        Dialog { title: root.markup; visible: true }
    }
    Component {
        id: toolTipComponent
        ToolTip { text: root.markup; visible: true }
    }
    Component {
        id: headerComponent
        PageHeader {
            width: 500
            height: 60
            text: root.markup
            extendedText: root.markup
        }
    }

    TextMetrics {
        id: metrics
        text: root.markup
    }

    TestCase {
        name: "PlainText"
        when: windowShown

        // Every text item under `item` that shows the markup.
        function textsShowing(item, found) {
            if (item.text === root.markup && item.textFormat !== undefined)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                textsShowing(item.children[i], found)
            return found
        }

        function test_controlsShowMarkupAsItStands_data() {
            return [
                { tag: "label", component: labelComponent },
                { tag: "check box", component: checkBoxComponent },
                { tag: "radio button", component: radioComponent },
                { tag: "switch", component: switchComponent },
                { tag: "check delegate", component: checkDelegateComponent },
                { tag: "group box", component: groupBoxComponent },
                { tag: "dialog", component: dialogComponent, popup: true },
                { tag: "tool tip", component: toolTipComponent, popup: true },
                { tag: "page header, every mode", component: headerComponent },
            ]
        }

        function test_controlsShowMarkupAsItStands(data) {
            const control = createTemporaryObject(data.component, root)
            verify(control)
            const top = data.popup ? control.contentItem.parent : control
            const texts = textsShowing(top, [])
            verify(texts.length > 0)
            for (const text of texts) {
                compare(text.textFormat, Text.PlainText)
                if (text.visible && text.elide === Text.ElideNone && text.wrapMode === Text.NoWrap) {
                    // The tags take the room of their characters.
                    metrics.font = text.font
                    verify(text.contentWidth >= metrics.advanceWidth - 1,
                           text.contentWidth + " < " + metrics.advanceWidth)
                }
            }
        }
    }
}
