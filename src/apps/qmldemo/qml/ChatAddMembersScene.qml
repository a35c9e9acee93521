import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components

// Adding members to a group: two colleagues chosen so far as chips above the search.
Window {
    width: 560
    height: 600
    color: Theme.colors.primarySurface

    AddEmployeesDialog {
        id: dialog
    }

    Timer {
        interval: 100
        running: true
        onTriggered: {
            dialog.open()
            dialog.toggle("id-bob", "Bob Baker", true)
            dialog.toggle("id-carol", "Carol Cole", true)
        }
    }
}
