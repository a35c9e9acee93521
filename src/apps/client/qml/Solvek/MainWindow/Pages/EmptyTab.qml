import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme

// A tab whose feature page is not there yet: its icon, what it will show and a hint.
Item {
    id: tab

    property string iconName
    property string text
    property string hint

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.hugeSpacing, Theme.scale(360))
        spacing: Theme.largeSpacing

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.scale(96)
            height: width
            radius: width / 2
            color: Theme.colors.secondarySurface

            Icon {
                anchors.centerIn: parent
                width: Theme.scale(48)
                height: Theme.scale(48)
                name: tab.iconName
                color: Theme.colors.accent
            }
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: tab.text
            font: Theme.fonts.emptyChatTitle
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: tab.hint
            font: Theme.fonts.emptyChatDescription
            color: Theme.colors.secondaryText
        }
    }
}
