import QtQuick
import Kavro.Theme
import Solvek.Chat.Components

// The send-files dialog open over an empty window with a picture and a document the demo
// made in its own folder (`files`).
Window {
    id: window

    property var files: []

    width: 560
    height: 560
    title: qsTr("Отправить")
    color: Theme.colors.background

    SendFilesDialog {
        objectName: "sendFilesDialog"
        // No dimming: its fade would make the picture depend on timing.
        modal: false
        dim: false
        Component.onCompleted: {
            setFiles(window.files, "")
            open()
        }
    }
}
