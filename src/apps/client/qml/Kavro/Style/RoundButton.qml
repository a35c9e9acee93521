import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.RoundButton {
    id: control

    readonly property color contentColor: {
        if (!flat)
            return Theme.colors.white
        if (down)
            return Theme.colors.accentPress
        return hovered ? Theme.colors.accentHover : Theme.colors.accent
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    spacing: Theme.spacing
    padding: Theme.smallSpacing
    hoverEnabled: enabled
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: contentColor

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.contentColor
    }

    background: Rectangle {
        implicitWidth: Theme.implicitButtonHeight
        implicitHeight: Theme.implicitButtonHeight
        radius: control.radius
        opacity: control.enabled ? 1 : 0.5
        color: {
            if (control.flat)
                return "transparent"
            if (control.down)
                return Theme.colors.accentPress
            return control.hovered ? Theme.colors.accentHover : Theme.colors.accent
        }

        HandCursorArea {
            visible: control.enabled
        }
    }
}
