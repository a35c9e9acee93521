import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Conferences

// A group's own meeting link as its administrator sees it: "Ок" and a new link on request.
Window {
    width: 560
    height: 660
    color: Theme.colors.primarySurface

    MeetingLinkDialog {
        id: dialog

        chatLink: true
        canUpdate: true
        onLinkRequested: dialog.showLink("https://meet.example.org/j/project-chat")
    }

    Timer {
        interval: 100
        running: true
        onTriggered: dialog.open()
    }
}
