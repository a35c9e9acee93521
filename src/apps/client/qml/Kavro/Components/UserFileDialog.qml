import QtQuick
import QtQuick.Dialogs
import Kavro.Utils

// A file dialog for the person's own files: it starts in the folder a file was last chosen
// from, else in the documents folder, never in the program's.
FileDialog {
    id: dialog

    // Set as the dialog opens, not bound: a folder that changed while a file is accepted would
    // move the selection to that folder before the page reads it.
    function startFolder() {
        return FileFolders.lastFolder !== "" ? FileFolders.lastFolder : Utils.documentsFolder()
    }

    currentFolder: startFolder()
    onVisibleChanged: {
        if (visible)
            currentFolder = startFolder()
    }
    onAccepted: {
        const file = String(dialog.selectedFile)
        const slash = file.lastIndexOf("/")
        if (slash > 0)
            FileFolders.lastFolder = file.substring(0, slash)
    }
}
