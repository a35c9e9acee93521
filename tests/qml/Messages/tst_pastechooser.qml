import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Utils
import Solvek.Chat.Components

// The question about a pasted text with a picture: the choice and the comment reach the
// chooser, Escape empties the comment, and both buttons close the dialog.
Item {
    id: root

    width: 700
    height: 600

    ImageTextPasteChooser {
        id: theChooser
    }

    Component {
        id: dialogComponent

        ImageTextPasteChooserDialog {
            chooser: theChooser
        }
    }

    TestCase {
        name: "ImageTextPasteChooserDialog"
        when: windowShown

        function openDialog() {
            const dialog = createTemporaryObject(dialogComponent, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_choiceAndCommentReachTheChooser() {
            const dialog = openDialog()
            // The comment takes the keys at once; Escape empties it and keeps the dialog.
            const comment = findChild(dialog, "pasteComment")
            tryVerify(() => comment.activeFocus)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_K)
            compare(theChooser.comment, "ok")
            keyClick(Qt.Key_Escape)
            compare(theChooser.comment, "")
            verify(dialog.opened)

            compare(theChooser.sendByPicture, true)
            mouseClick(findChild(dialog, "pasteAsText"))
            compare(theChooser.sendByPicture, false)
            mouseClick(findChild(dialog, "pasteAsPicture"))
            compare(theChooser.sendByPicture, true)
        }

        function test_buttonsClose_data() {
            return [{ tag: "send", button: "pasteSend" }, { tag: "cancel", button: "pasteCancel" }]
        }

        function test_buttonsClose(data) {
            const dialog = openDialog()
            mouseClick(findChild(dialog, data.button))
            tryCompare(dialog, "visible", false)
        }
    }
}
