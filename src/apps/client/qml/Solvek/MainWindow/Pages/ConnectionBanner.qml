import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The strip shown while a service connection is lost: "Подключение" with dots that grow
// every half second.
Rectangle {
    id: banner

    property int dots: 0

    implicitHeight: Theme.scale(28)
    color: Theme.colors.connectionBanner
    Accessible.role: Accessible.StatusBar
    Accessible.name: qsTr("Подключение")

    Timer {
        interval: 500
        repeat: true
        // Nobody sees the dots of a hidden or minimised window.
        running: banner.visible && banner.Window.visibility !== Window.Hidden
            && banner.Window.visibility !== Window.Minimized
        onTriggered: banner.dots = (banner.dots + 1) % 4
        onRunningChanged: banner.dots = 0
    }

    Label {
        anchors.centerIn: parent
        // The dots take no room of their own, so the word does not move.
        text: qsTr("Подключение")
        color: Theme.colors.connectionBannerText
        font: Theme.fonts.smallMediumText

        Label {
            anchors.left: parent.right
            text: ".".repeat(banner.dots)
            color: Theme.colors.connectionBannerText
            font: Theme.fonts.smallMediumText
        }
    }
}
