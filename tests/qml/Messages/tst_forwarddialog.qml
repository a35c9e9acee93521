import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Chat.Components
import Solvek.Demo

// The forward dialog over its own targets with the demo's colleagues: closing it cancels the
// forward, choosing a target names its account; the search starts empty each time.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: dialogComponent

        ForwardMessageDialog {}
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "ForwardDialog"
        when: windowShown

        function test_closingCancelsAndChoosingForwards() {
            const dialog = createTemporaryObject(dialogComponent, root)
            const cancelled = signalSpy.createObject(dialog, { target: dialog, signalName: "cancelForwarding" })
            const chosen = signalSpy.createObject(dialog, { target: dialog,
                signalName: "forwardMessagesToConversation" })
            // Closed, the dialog holds no sorted list of targets; open, it makes one.
            compare(dialog.targets, null)
            dialog.open()
            tryVerify(() => dialog.opened)
            verify(dialog.targets !== null)
            compare(findChild(dialog, "forwardDialogTitle").text, "Переслать сообщение")
            findChild(dialog, "forwardSearch").text = "zzz"
            mouseClick(findChild(dialog, "forwardDialogClose"))
            tryVerify(() => !dialog.visible)
            compare(cancelled.count, 1)
            compare(chosen.count, 0)
            compare(findChild(dialog, "forwardSearch").text, "")
            compare(dialog.targets, null)

            dialog.open()
            tryVerify(() => dialog.opened)
            DemoContacts.bindEmployees(dialog.targets)
            // The rows live in the list's content item, beyond findChild's reach from the popup.
            const list = findChild(dialog, "forwardTargets")
            tryVerify(() => list.itemAtIndex(1) !== null)
            const row = findChild(list.itemAtIndex(1), "forwardTarget_1")
            verify(row)
            compare(row.Accessible.name, "Carol Cooper")
            mouseClick(row)
            tryVerify(() => !dialog.visible)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "u-carol")
            compare(cancelled.count, 1)
            verify(dialog.clearForward)
        }

        // The list makes the rows it shows, not one for every employee of a large company.
        function test_rowsMadeForTheScreenOnly() {
            const dialog = createTemporaryObject(dialogComponent, root)
            const list = findChild(dialog, "forwardTargets")
            dialog.open()
            tryVerify(() => dialog.opened)
            // The most rows alive at any moment, so that a layout letting go of rows made too
            // many later hides nothing.
            let most = 0
            const count = () => { most = Math.max(most, list.contentItem.children.length) }
            list.contentItem.childrenChanged.connect(count)
            DemoContacts.bindColleagueCrowd(dialog.targets, 400)
            tryVerify(() => list.count === 400)
            tryVerify(() => list.itemAtIndex(0) !== null)
            list.contentItem.childrenChanged.disconnect(count)
            verify(most > 0 && most < 60, "rows made: " + most)
            verify(list.contentItem.children.length < 60, "rows made: " + list.contentItem.children.length)
            dialog.close()
        }
    }
}
