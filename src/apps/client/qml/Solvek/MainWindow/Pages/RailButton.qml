import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Kavro.Style as Style

// A tab button of the navigation rail: an icon with its tab's name as the tooltip.
AbstractButton {
    id: button

    property string iconName
    property string toolTip

    implicitWidth: Theme.scale(44)
    implicitHeight: Theme.scale(44)
    checkable: false
    hoverEnabled: true
    // Icon-only: the tooltip's text names it for screen readers.
    Accessible.role: Accessible.PageTab
    Accessible.name: toolTip

    background: Rectangle {
        radius: Theme.largeRadius
        color: button.checked ? Qt.rgba(1, 1, 1, 0.12)
            : button.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"

        Rectangle {
            x: -Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.smallSpacing
            height: parent.height * 0.5
            radius: width / 2
            visible: button.checked
            color: Theme.colors.accent
        }
    }

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            width: Theme.iconSize
            height: Theme.iconSize
            name: button.iconName
            color: button.checked ? "white" : Theme.colors.icons
        }
    }

    ToolTip.visible: hovered
    ToolTip.text: toolTip
    ToolTip.delay: 800

    Style.HandCursorArea {}
}
