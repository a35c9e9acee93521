import QtQuick
import Kavro.Theme

ListView {
    readonly property bool windowsLike: Qt.platform.os === "windows" || Qt.platform.os === "winrt"

    highlightMoveDuration: 0
    highlightResizeDuration: 0
    boundsBehavior: Flickable.StopAtBounds
    synchronousDrag: true
    keyNavigationEnabled: true
    maximumFlickVelocity: windowsLike ? Theme.maximumFlickVelocity : 2500
    flickDeceleration: windowsLike ? 30000 : 1500
    pixelAligned: windowsLike

    highlight: Rectangle {
        color: Theme.colors.listItemSelected
    }
}
