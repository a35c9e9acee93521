import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Chat.Components

// The selection panel, the search panel and the delete and pin dialogs: what they offer and
// what they answer.
Item {
    id: root

    width: 800
    height: 600

    Component {
        id: panelComponent

        SelectionPanel {
            width: 600
        }
    }

    Component {
        id: searchComponent

        SearchPanel {
            width: 600
        }
    }

    Component {
        id: deleteComponent

        DeleteMessageDialog {}
    }

    Component {
        id: pinComponent

        PinMessageDialog {}
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "MessageDialogs"
        when: windowShown

        function labels(panel) {
            return ["selectionDelete", "selectionCopy", "selectionUnpin", "selectionForward"]
                .map(name => findChild(panel, name))
        }

        function test_panelWaitsForASelection_data() {
            return [
                { tag: "messages", pinMode: false,
                  shown: ["selectionDelete", "selectionCopy", "selectionForward"] },
                { tag: "pinned list", pinMode: true,
                  shown: ["selectionCopy", "selectionUnpin", "selectionForward"] }
            ]
        }

        function test_panelWaitsForASelection(data) {
            const panel = createTemporaryObject(panelComponent, root, { pinMode: data.pinMode })
            const shown = labels(panel).filter(label => label.visible)
            compare(shown.map(label => label.objectName), data.shown)
            for (const label of shown)
                verify(!label.enabled, label.objectName)
            panel.countOfSelectedMessages = 3
            for (const label of shown)
                verify(label.enabled, label.objectName)
            compare(findChild(panel, data.pinMode ? "selectionUnpin" : "selectionDelete").text,
                    data.pinMode ? "Открепить (3)" : "Удалить (3)")
            panel.allowForward = false
            verify(!findChild(panel, "selectionForward").enabled)
        }

        function test_panelLabelsSignal() {
            const panel = createTemporaryObject(panelComponent, root, { countOfSelectedMessages: 1 })
            for (const [name, signalName] of [["selectionDelete", "deleteMessages"],
                                              ["selectionCopy", "copyTextFromMessages"],
                                              ["selectionForward", "forwardMessages"]]) {
                const spy = signalSpy.createObject(panel, { target: panel, signalName: signalName })
                mouseClick(findChild(panel, name))
                compare(spy.count, 1, name)
            }
        }

        function test_searchArrowsFollowTheCounter_data() {
            return [
                { tag: "nothing found", current: 0, total: 0, busy: false, older: false, newer: false },
                { tag: "first of two", current: 1, total: 2, busy: false, older: true, newer: false },
                { tag: "last of two", current: 2, total: 2, busy: false, older: false, newer: true },
                { tag: "middle while busy", current: 2, total: 3, busy: true, older: false, newer: false }
            ]
        }

        function test_searchArrowsFollowTheCounter(data) {
            const panel = createTemporaryObject(searchComponent, root, {
                currentMatch: data.current, totalMatches: data.total, busy: data.busy })
            compare(findChild(panel, "searchCounter").text, data.current + "/" + data.total)
            compare(findChild(panel, "searchOlder").enabled, data.older)
            compare(findChild(panel, "searchNewer").enabled, data.newer)
        }

        function test_searchPanelSignals() {
            const panel = createTemporaryObject(searchComponent, root, { currentMatch: 2, totalMatches: 3 })
            const searches = signalSpy.createObject(panel, { target: panel, signalName: "search" })
            const older = signalSpy.createObject(panel, { target: panel, signalName: "nextResult" })
            const newer = signalSpy.createObject(panel, { target: panel, signalName: "previousResult" })
            panel.textField.text = "  Plan "
            compare(searches.signalArguments[searches.count - 1][0], "Plan")
            compare(panel.searchString, "plan")
            mouseClick(findChild(panel, "searchOlder"))
            mouseClick(findChild(panel, "searchNewer"))
            compare(older.count, 1)
            compare(newer.count, 1)
            mouseClick(findChild(panel, "searchClose"))
            verify(!panel.visible)
        }

        function test_deleteOffersEverybodyFirstEachTime() {
            const dialog = createTemporaryObject(deleteComponent, root, { allowDeleteForAll: true })
            const answers = signalSpy.createObject(dialog, { target: dialog, signalName: "deleteMessages" })
            dialog.open()
            tryVerify(() => dialog.opened)
            compare(findChild(dialog, "deleteMessageTitle").text, "Удалить сообщение?")
            verify(findChild(dialog, "deleteForAll").checked)
            mouseClick(findChild(dialog, "deleteForMe"))
            mouseClick(findChild(dialog, "deleteMessageCancel"))
            tryVerify(() => !dialog.visible)
            compare(answers.count, 0)
            dialog.open()
            tryVerify(() => dialog.opened)
            verify(findChild(dialog, "deleteForAll").checked)
            mouseClick(findChild(dialog, "deleteMessageAccept"))
            compare(answers.signalArguments[0][0], true)

            dialog.allowDeleteForAll = false
            dialog.open()
            tryVerify(() => dialog.opened)
            compare(findChild(dialog, "deleteMessageTitle").text, "Удалить у меня")
            verify(!findChild(dialog, "deleteForAll").visible)
            mouseClick(findChild(dialog, "deleteMessageAccept"))
            compare(answers.signalArguments[1][0], false)
        }

        function test_pinNotifiesByDefaultEachTime() {
            const dialog = createTemporaryObject(pinComponent, root)
            const answers = signalSpy.createObject(dialog, { target: dialog, signalName: "pinMessage" })
            dialog.open()
            tryVerify(() => dialog.opened)
            compare(findChild(dialog, "pinMessageQuestion").text, "Хотите закрепить сообщение?")
            const notify = findChild(dialog, "pinMessageNotify")
            mouseClick(notify)
            verify(!notify.checked)
            mouseClick(findChild(dialog, "pinMessageAccept"))
            compare(answers.signalArguments[0][0], false)
            tryVerify(() => !dialog.visible)
            verify(notify.checked)

            dialog.pin = false
            dialog.unpinMultiple = true
            dialog.open()
            tryVerify(() => dialog.opened)
            compare(findChild(dialog, "pinMessageQuestion").text,
                    "Вы действительно хотите открепить сообщения?")
            verify(!notify.visible)
            compare(findChild(dialog, "pinMessageAccept").text, "Открепить")
        }
    }
}
