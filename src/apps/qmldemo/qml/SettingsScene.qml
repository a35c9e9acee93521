import QtQuick
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Pages

// The Settings tab as a signed-in user sees it, on the page `tab`.
Window {
    id: window

    property int tab: SettingsTab.General
    property bool signedIn: true

    width: 1100
    height: 760
    color: Theme.colors.background

    Updater {
        id: demoUpdater
    }

    SettingsPage {
        anchors.fill: parent
        signedIn: window.signedIn
        updater: demoUpdater
        Component.onCompleted: handler.openedTab = window.tab
    }
}
