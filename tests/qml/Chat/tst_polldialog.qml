import QtQuick
import QtTest
import Solvek.Chat.Components

// The poll editor: up to eight answers of at most 70 characters; one answer is enough.
TestCase {
    id: testCase

    name: "PollDialog"
    when: windowShown
    width: 600
    height: 800
    visible: true

    Component {
        id: dialogComponent

        PollDialog {
        }
    }

    function test_limits_data() {
        return [
            { tag: "no answer", answers: ["", " "], create: false },
            { tag: "one answer", answers: ["yes", "  "], create: true },
            { tag: "two answers", answers: ["yes", "no"], create: true },
        ]
    }

    function test_limits(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.reset()
        dialog.open()
        tryVerify(() => dialog.opened)
        findChild(dialog.contentItem, "pollQuestion").text = "Lunch?"
        dialog.options = data.answers
        compare(findChild(dialog.contentItem, "pollCreate").enabled, data.create)
    }

    function test_eightAnswersOfSeventyCharacters() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.reset()
        dialog.open()
        tryVerify(() => dialog.opened)
        const add = findChild(dialog.contentItem, "pollAddOption")
        for (let i = 2; i < 8; ++i) {
            verify(add.visible)
            add.clicked()
        }
        compare(dialog.options.length, 8)
        verify(!add.visible)
        const field = findChild(dialog.contentItem, "pollOptionField_7")
        compare(field.placeholderText, "Ответ 8")
        field.forceActiveFocus()
        field.insert(0, "x".repeat(100))
        compare(field.text.length, 70)
    }

    Component {
        id: filesComponent

        SendFilesDialog {
        }
    }

    // A refused send leaves the dialog open with its files; a send that goes closes it.
    function test_sendFilesDialogStaysOpenWhenRefused_data() {
        return [
            { tag: "refused", sent: false },
            { tag: "sent", sent: true },
        ]
    }

    function test_sendFilesDialogStaysOpenWhenRefused(data) {
        const dialog = createTemporaryObject(filesComponent, testCase)
        let asked = []
        dialog.sendFilesHandler = (urls, comment) => {
            asked.push(urls.length + " " + comment)
            return data.sent
        }
        dialog.urls = ["file:///tmp/a.txt"]
        dialog.open()
        tryVerify(() => dialog.opened)
        findChild(dialog, "sendFilesComment").text = "see"
        findChild(dialog, "sendFilesSend").clicked()
        compare(asked, ["1 see"])
        if (data.sent) {
            tryVerify(() => !dialog.visible)
        } else {
            verify(dialog.visible)
            compare(findChild(dialog, "sendFilesComment").text, "see")
        }
    }
}
