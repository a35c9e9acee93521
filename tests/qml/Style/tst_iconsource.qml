import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Components

// An icon named by a relative address is looked up beside the file that names it, whichever
// control of the style draws it.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: buttonComponent
        Button { text: "Позвонить"; icon.source: "icons/probe.svg" }
    }
    Component {
        id: toolButtonComponent
        ToolButton { icon.source: "icons/probe.svg" }
    }
    Component {
        id: iconButtonComponent
        IconButton { icon.source: "icons/probe.svg" }
    }
    Component {
        id: delegateComponent
        ItemDelegate { text: "Чат"; icon.source: "icons/probe.svg" }
    }
    Component {
        id: tabComponent
        TabButton { text: "Папка"; icon.source: "icons/probe.svg" }
    }

    TestCase {
        name: "IconSource"
        when: windowShown

        function image(item) {
            if (item.source !== undefined && item.sourceSize !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = image(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function test_relativeIconBesideTheFileThatNamesIt_data() {
            return [
                { tag: "button", component: buttonComponent },
                { tag: "tool button", component: toolButtonComponent },
                { tag: "icon button", component: iconButtonComponent },
                { tag: "delegate", component: delegateComponent },
                { tag: "tab", component: tabComponent },
            ]
        }

        function test_relativeIconBesideTheFileThatNamesIt(data) {
            const control = createTemporaryObject(data.component, root)
            verify(control)
            const shown = image(control.contentItem)
            verify(shown, "no icon image")
            compare(String(shown.source), String(Qt.resolvedUrl("icons/probe.svg")))
        }
    }
}
