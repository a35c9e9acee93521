import QtQuick
import QtQuick.Window
import Kavro.Theme
import Solvek.Conferences

// The video-meetings section of earlier versions, which leads to the meetings tab.
Window {
    width: 1000
    height: 700
    color: Theme.colors.background

    VideoConferencesPage {
        anchors.fill: parent
    }
}
