import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components

// The mention popup of a group chat offering everybody.
Window {
    width: 320
    height: 160
    color: Theme.colors.primarySurface

    MentionPopup {
        id: popup

        x: 20
        y: 20
        allowAllMention: true
    }

    // As in the client, the popup opens on a shown window: its list lays out its entry for
    // everybody only then.
    Timer {
        interval: 100
        running: true
        onTriggered: popup.open()
    }
}
