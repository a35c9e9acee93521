import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Demo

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

    // One picture is a preview, anything else a list whose rows can be taken out; the files
    // of a pasted picture are removed from disk when taken out or left behind at the close.
    function test_sendFilesList_data() {
        return [
            { tag: "one picture", files: ["png"], remove: [], cancel: false, cleanup: false,
              preview: true, rows: 0, open: true, cancelled: 0, kept: [true] },
            { tag: "picture and text", files: ["png", "txt"], remove: [], cancel: false,
              cleanup: false, preview: false, rows: 2, open: true, cancelled: 0,
              kept: [true, true] },
            { tag: "text taken out", files: ["png", "txt"], remove: [1], cancel: false,
              cleanup: false, preview: true, rows: 0, open: true, cancelled: 0,
              kept: [true, true] },
            { tag: "last taken out", files: ["txt"], remove: [0], cancel: false, cleanup: false,
              preview: false, rows: 0, open: false, cancelled: 1, kept: [true] },
            { tag: "cancel", files: ["png", "txt"], remove: [], cancel: true, cleanup: false,
              preview: false, rows: 2, open: false, cancelled: 1, kept: [true, true] },
            { tag: "cleanup of the one left", files: ["png", "txt"], remove: [1], cancel: true,
              cleanup: true, preview: true, rows: 0, open: false, cancelled: 1,
              kept: [false, false] },
            { tag: "cleanup keeps two", files: ["png", "txt"], remove: [], cancel: true,
              cleanup: true, preview: false, rows: 2, open: false, cancelled: 1,
              kept: [true, true] },
        ]
    }

    function test_sendFilesList(data) {
        const urls = data.files.map((kind, i) => kind === "png"
            ? TestFiles.writeImage("picture" + i + ".png", 40, 30)
            : TestFiles.writeText("notes" + i + ".txt", "to read\n"))
        urls.forEach(url => verify(String(url) !== ""))
        const dialog = createTemporaryObject(filesComponent, testCase)
        let cancelled = 0
        dialog.cancelled.connect(() => ++cancelled)
        dialog.setFiles(urls, "")
        dialog.cleanupAfterClose = data.cleanup
        dialog.open()
        tryVerify(() => dialog.opened)
        for (const index of data.remove) {
            const button = findChild(dialog.contentItem, "sendFilesRemove_" + index)
            verify(button.Accessible.name.startsWith("Убрать файл "))
            button.clicked()
        }
        if (data.cancel)
            findChild(dialog.contentItem, "sendFilesCancel").clicked()
        if (data.open)
            verify(dialog.visible)
        else
            tryVerify(() => !dialog.visible)
        compare(cancelled, data.cancelled)
        const preview = findChild(dialog.contentItem, "sendFilesPreview")
        compare(preview.visible, data.preview && data.open)
        if (data.preview)
            compare(String(findChild(preview, "sendFilesPreviewImage").source), String(urls[0]))
        const list = findChild(dialog.contentItem, "sendFilesList")
        if (data.rows > 0) {
            tryCompare(list, "count", data.rows)
            for (let i = 0; i < data.rows; ++i) {
                const row = findChild(list, "sendFilesRow_" + i)
                const picture = String(findChild(row, "sendFilesPicture").source)
                compare(picture.toLowerCase(), data.files[i] === "png"
                        ? String(urls[i]).toLowerCase() : "image://fileextension/txt")
                verify(findChild(row, "sendFilesSize").text !== "")
                compare(findChild(row, "sendFilesName").text,
                        data.files[i] === "png" ? "picture" + i + ".png" : "notes" + i + ".txt")
            }
        }
        compare(urls.map(url => TestFiles.exists(url)), data.kept)
    }
}
