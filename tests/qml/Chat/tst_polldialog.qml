import QtQuick
import QtTest
import Solvek.Chat.Components
import Solvek.Demo
import Kavro.Theme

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
        dialog.sendFilesHandler = (files, comment) => {
            asked.push(files.length + " " + comment)
            return data.sent
        }
        dialog.setFiles(["file:///tmp/a.txt"], "see")
        dialog.open()
        tryVerify(() => dialog.opened)
        findChild(dialog, "sendFilesSend").clicked()
        compare(asked, ["1 see"])
        if (data.sent) {
            tryVerify(() => !dialog.visible)
        } else {
            verify(dialog.visible)
            compare(dialog.commentInput.handler.getUnicodeText(), "see")
        }
    }

    // The comment is written in the composer's own input: a mention picked from its "@" query
    // and a bold word go with the files, from the dialog's button or the input's Enter; the
    // text the composer handed over comes with its own mentions and formatting.
    function test_sendFilesCommentWithMentions_data() {
        return [
            { tag: "button", formatting: true, key: false,
              attributes: [{ type: "bold", position: 0, length: 2 }] },
            { tag: "enter", formatting: true, key: true,
              attributes: [{ type: "bold", position: 0, length: 2 }] },
            { tag: "no formatting", formatting: false, key: false, attributes: [] },
        ]
    }

    function test_sendFilesCommentWithMentions(data) {
        const dialog = createTemporaryObject(filesComponent, testCase,
            { textFormattingEnabled: data.formatting })
        let sent = []
        dialog.sendFilesHandler = (files, text, mentions, attributes) => {
            sent.push({ files: files, text: text, mentions: mentions, attributes: attributes })
            return true
        }
        dialog.setFiles(["file:///tmp/a.txt", "file:///tmp/b.txt"], "hi carol\nand",
            [{ account: "carol", position: 3, length: 5 }],
            [{ type: "bold", position: 0, length: 2 }])
        dialog.open()
        tryVerify(() => dialog.opened)
        const comment = dialog.commentInput
        compare(comment.handler.getUnicodeText(), "hi carol\nand")
        compare(comment.handler.getUtf16Mentions(), [{ account: "carol", position: 3, length: 5 }])
        compare(comment.handler.GetUtf16TextAttributes(), data.attributes)
        comment.input.forceEditorFocus()
        comment.input.cursorPosition = 12
        for (const c of " @bo")
            keyClick(c)
        compare(comment.mentionQuery, "@bo")
        verify(comment.applyMention("bob", "bob"))
        if (data.key)
            keyClick(Qt.Key_Return)
        else
            findChild(dialog, "sendFilesSend").clicked()
        compare(sent.length, 1)
        compare(sent[0].files, ["file:///tmp/a.txt", "file:///tmp/b.txt"])
        compare(sent[0].text, "hi carol\nand bob ")
        compare(sent[0].mentions, [{ account: "carol", position: 3, length: 5 },
                                   { account: "bob", position: 13, length: 3 }])
        compare(sent[0].attributes, data.attributes)
        tryVerify(() => !dialog.visible)
    }

    // Without a handler the dialog hands the files out; an empty comment may go too.
    function test_sendFilesSignal() {
        const dialog = createTemporaryObject(filesComponent, testCase)
        let sent = []
        dialog.sendFiles.connect((files, text, mentions, attributes) =>
            sent.push([files.length, text, mentions.length, attributes.length]))
        let cancelled = 0
        dialog.cancelled.connect(() => ++cancelled)
        dialog.setImage("file:///tmp/a.png")
        dialog.open()
        tryVerify(() => dialog.opened)
        findChild(dialog, "sendFilesSend").clicked()
        compare(sent, [[1, "", 0, 0]])
        tryVerify(() => !dialog.visible)
        compare(cancelled, 0)
    }

    // The comment's emoji button opens the dialog's own panel; the chosen emoji goes into
    // the comment where the cursor is.
    function test_sendFilesCommentEmoji() {
        const dialog = createTemporaryObject(filesComponent, testCase)
        dialog.setFiles(["file:///tmp/a.txt"], "ok")
        dialog.open()
        tryVerify(() => dialog.opened)
        const input = findChild(dialog, "sendFilesComment")
        input.cursorPosition = 2
        const button = findChild(input, "emojiButton")
        verify(button.visible)
        waitForRendering(input)
        mouseClick(button)
        const panel = findChild(dialog, "sendFilesEmojiPanel")
        tryVerify(() => panel.opened)
        let grinning = null
        tryVerify(() => (grinning = findChild(panel.contentItem, "emoji_1F600")) !== null)
        mouseClick(grinning)
        compare(dialog.commentInput.handler.getUnicodeText(), "ok\u{1F600}")
        verify(dialog.opened)
    }

    // The dialog's own title and size, as the window's other dialogs are sized.
    function test_sendFilesTitleAndSize() {
        const dialog = createTemporaryObject(filesComponent, testCase)
        dialog.setFiles(["file:///tmp/a.txt"])
        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.title, "Отправить")
        compare(dialog.width, Theme.scale(464))
        compare(dialog.height, Theme.scale(390))
        verify(dialog.modal)
        const comment = findChild(dialog, "sendFilesComment")
        compare(comment.placeholderText, "Добавить подпись")
        compare(comment.Accessible.name, "Добавить подпись")
        // No file button: the dialog's files are chosen already.
        verify(!comment.sendFileAvailable)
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
                // Sizes are written in Russian, as the chat's file messages write them.
                const size = findChild(row, "sendFilesSize").text
                if (data.files[i] === "png")
                    verify(/^[0-9.]+ (б|Кб)$/.test(size), size)
                else
                    compare(size, "8 б")
                compare(findChild(row, "sendFilesName").text,
                        data.files[i] === "png" ? "picture" + i + ".png" : "notes" + i + ".txt")
            }
        }
        compare(urls.map(url => TestFiles.exists(url)), data.kept)
    }
}
