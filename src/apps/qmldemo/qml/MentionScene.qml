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
        x: 20
        y: 20
        allowAllMention: true
        Component.onCompleted: open()
    }
}
