import QtQuick
import QtTest
import Kavro.Components
import Kavro.Utils

// A file dialog for the person's files starts in the documents folder, then in the folder a
// file was last chosen from: never in the program's own folder.
TestCase {
    id: testCase

    name: "FileDialogs"

    Component {
        id: dialogComponent

        UserFileDialog {}
    }

    function cleanup() {
        FileFolders.lastFolder = ""
    }

    function test_startsInThePersonsFolders() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        verify(dialog)
        compare(String(dialog.currentFolder), String(Utils.documentsFolder()))
        verify(String(dialog.currentFolder).startsWith("file://"))
        FileFolders.lastFolder = "file:///tmp"
        // A dialog made later starts there, and so does one opened again.
        const other = createTemporaryObject(dialogComponent, testCase)
        compare(String(other.currentFolder), "file:///tmp")
        dialog.open()
        tryCompare(dialog, "currentFolder", "file:///tmp")
        dialog.close()
    }
}
