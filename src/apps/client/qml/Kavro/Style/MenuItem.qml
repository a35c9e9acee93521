import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    horizontalPadding: Theme.menuItemHorizontalPadding
    spacing: Theme.spacing
    font: Theme.fonts.menuControl
    hoverEnabled: enabled
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.colors.icons

    arrow: IconImage {
        x: control.mirrored ? control.padding : control.width - width - control.padding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: Theme.smallIconSize
        height: Theme.smallIconSize
        sourceSize.width: width
        sourceSize.height: height
        visible: control.subMenu
        name: "icons/arrow-right"
        color: Theme.colors.icons
    }

    contentItem: PlainIconLabel {
        rightPadding: control.arrow && control.arrow.visible ? control.arrow.width + control.spacing : 0
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: Qt.AlignLeft | Qt.AlignVCenter
        icon: control.icon
        text: control.text
        font: control.font
        color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
    }

    background: Rectangle {
        implicitWidth: Theme.menuItemWidth
        implicitHeight: Theme.menuItemHeight
        color: control.highlighted ? Theme.colors.highlight : "transparent"

        HandCursorArea {
            visible: control.enabled
        }
    }
}
