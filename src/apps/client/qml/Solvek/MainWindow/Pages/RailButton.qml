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
    // What waits behind the tab: "" for nothing, the count up to 9, "!" from 10.
    property string badge

    implicitWidth: Theme.scale(44)
    implicitHeight: Theme.scale(44)
    checkable: false
    hoverEnabled: true
    // Icon-only: the tooltip's text names it for screen readers, followed by what waits
    // behind it, which a screen reader would otherwise never say.
    Accessible.role: Accessible.PageTab
    Accessible.name: badge === "" ? toolTip
        : qsTr("%1, новых: %2").arg(toolTip).arg(badge === "!" ? qsTr("больше 9") : badge)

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

    // The badge's text is named from inside the content item, which Qt 6.4's qmllint takes for a deferred assignment.
    contentItem: Item { // qmllint disable deferred-property-id
        Icon {
            anchors.centerIn: parent
            width: Theme.iconSize
            height: Theme.iconSize
            name: button.iconName
            color: button.checked ? "white" : Theme.colors.icons
        }

        Rectangle {
            objectName: "railBadge"
            visible: button.badge !== ""
            x: parent.width / 2 + Theme.scale(4)
            y: Theme.scale(4)
            width: Math.max(height, badgeText.implicitWidth + Theme.scale(8))
            height: Theme.scale(16)
            radius: height / 2
            color: Theme.colors.accentNegative
            border.color: Theme.colors.sidebar
            border.width: Theme.scale(1)

            Text {
                id: badgeText

                anchors.centerIn: parent
                text: button.badge
                color: "white"
                font.pixelSize: Theme.scale(10)
                font.bold: true
            }
        }
    }

    ToolTip.visible: hovered
    ToolTip.text: toolTip
    ToolTip.delay: 800

    Style.HandCursorArea {}
}
