import QtQuick
import QtQuick.Dialogs
import Kavro.Utils

// A file dialog for the person's own files: it starts in the folder a file was last chosen
// from, else in the documents folder, never in the program's.
FileDialog {
    id: dialog

    currentFolder: FileFolders.lastFolder !== "" ? FileFolders.lastFolder : Utils.documentsFolder()
    onAccepted: {
        const file = String(dialog.selectedFile)
        const slash = file.lastIndexOf("/")
        if (slash > 0)
            FileFolders.lastFolder = file.substring(0, slash)
    }
}
