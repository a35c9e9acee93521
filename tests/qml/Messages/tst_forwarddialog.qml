import QtQuick
import QtQuick.Controls
import QtTest
import Solvek.Chat.Components

// The forward dialog: closing it cancels the forward, choosing a target names its account;
// the search starts empty each time.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: dialogComponent

        ForwardMessageDialog {
            targetModel: rows

            function accountAt(row: int): string {
                return rows.get(row).identifier
            }
        }
    }

    // Rows as the forward targets give them.
    ListModel {
        id: rows

        ListElement {
            name: "Team"; identifier: "c-team"; avatarId: ""; initials: "T"; status: 0
            statusDescription: ""; isFavorite: false; sectionName: "Чаты"
        }
        ListElement {
            name: "Carol Cole"; identifier: "u-carol"; avatarId: ""; initials: "CC"; status: 0
            statusDescription: "Бухгалтер"; isFavorite: false; sectionName: "Сотрудники"
        }
    }

    // A company's worth of targets.
    ListModel {
        id: crowd
    }

    Component {
        id: crowdDialogComponent

        ForwardMessageDialog {
            targetModel: crowd
        }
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
            // The rows live in the list's content item, beyond findChild's reach from the popup.
            const list = findChild(dialog, "forwardTargets")
            tryVerify(() => list.itemAtIndex(1) !== null)
            const row = findChild(list.itemAtIndex(1), "forwardTarget_1")
            verify(row)
            compare(row.Accessible.name, "Carol Cole")
            mouseClick(row)
            tryVerify(() => !dialog.visible)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "u-carol")
            compare(cancelled.count, 1)
            verify(dialog.clearForward)
        }

        // The list makes the rows it shows, not one for every employee of a large company.
        function test_rowsMadeForTheScreenOnly() {
            crowd.clear()
            for (let i = 0; i < 400; ++i)
                crowd.append({ name: "Person " + i, identifier: "u-" + i, avatarId: "",
                    initials: "P", status: 0, statusDescription: "", isFavorite: false,
                    sectionName: i < 5 ? "Чаты" : "Сотрудники" })
            const dialog = createTemporaryObject(crowdDialogComponent, root)
            const list = findChild(dialog, "forwardTargets")
            dialog.open()
            // Counted as the rows are made, before a layout could let go of rows made too many.
            verify(list.contentItem.children.length < 60, "rows made: " + list.contentItem.children.length)
            tryVerify(() => dialog.opened)
            tryVerify(() => list.itemAtIndex(0) !== null)
            verify(list.contentItem.children.length < 60, "rows made: " + list.contentItem.children.length)
            dialog.close()
        }
    }
}
