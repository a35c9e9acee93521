import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.ToolButton {
    id: control

    readonly property color contentColor: {
        if (!enabled)
            return Qt.lighter(Theme.colors.darkGrey)
        if (checked || highlighted)
            return Theme.colors.accent
        if (down)
            return Theme.colors.toolButtonIconPressed
        return hovered ? Theme.colors.toolButtonIconHover : Theme.colors.icons
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: 0
    spacing: Theme.scale(6)
    font: Theme.fonts.control
    hoverEnabled: enabled
    icon.width: font.pixelSize
    icon.height: font.pixelSize
    icon.color: contentColor

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.contentColor
        opacity: control.enabled ? 1 : 0.8

        Behavior on opacity {
            NumberAnimation {
                duration: 80
            }
        }
    }

    background: Item {
        implicitWidth: Theme.scale(20)
        implicitHeight: control.font.pixelSize

        HandCursorArea {
            visible: control.enabled
        }
    }
}
