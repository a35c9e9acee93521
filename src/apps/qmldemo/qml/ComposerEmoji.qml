import QtQuick
import Kavro.Theme
import Solvek.Chat.Components

// The composer's emoji panel open over an empty window, at the first category.
Window {
    id: window

    width: 420
    height: 480
    title: qsTr("Эмодзи")
    color: Theme.colors.background

    // Opens the panel once the window is shown and settled (the demo calls it).
    function openScene() {
        panel.open()
    }

    EmojiPanel {
        id: panel

        x: (window.width - width) / 2
        y: (window.height - height) / 2
    }
}
