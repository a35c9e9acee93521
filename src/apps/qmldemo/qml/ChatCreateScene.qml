import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Pages

// The settings page of a new group chat with two chosen members.
Window {
    width: 620
    height: 560
    color: Theme.colors.primarySurface

    CreateChat {
        anchors.fill: parent
        contacts: ["id-bob", "id-carol"]
    }
}
