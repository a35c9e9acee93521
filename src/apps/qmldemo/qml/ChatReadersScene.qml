import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components

// Everybody who read a message, listed from its read marks.
Window {
    width: 360
    height: 340
    color: Theme.colors.primarySurface

    Item {
        id: anchor

        x: 320
        y: 310
        width: 20
        height: 16
    }

    MemberListPopup {
        id: popup

        popupParent: anchor
        parentHeight: anchor.height
        totalMembers: 9
        members: [
            { name: "Alice Archer", initials: "AA" }, { name: "Bob Baker", initials: "BB" },
            { name: "Carol Cole", initials: "CC" }, { name: "Dave Dunn", initials: "DD" },
            { name: "Erin Eve", initials: "EE" }, { name: "Frank Ford", initials: "FF" }
        ]
    }

    Timer {
        interval: 100
        running: true
        onTriggered: popup.open()
    }
}
