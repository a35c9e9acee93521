import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.Button {
    id: control

    // An instance may set its own accent colours (a red confirmation button, say).
    property color accent: Theme.colors.accent
    property color accentHover: Theme.colors.accentHover
    property color accentPress: Theme.colors.accentPress

    readonly property color contentColor: {
        if (!enabled)
            return flat ? Theme.colors.disabledContent : Theme.colors.filledButtonDisabledText
        if (!flat)
            return Theme.colors.white
        if (down)
            return accentPress
        return hovered ? accentHover : accent
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.smallSpacing
    horizontalPadding: Theme.controlHorizontalPadding
    spacing: Theme.smallSpacing
    font: Theme.fonts.control
    hoverEnabled: enabled
    icon.height: Theme.iconSize
    icon.width: Theme.iconSize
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
        implicitWidth: Theme.implicitButtonWidth
        implicitHeight: Theme.implicitButtonHeight
        radius: Theme.radius
        opacity: control.enabled ? 1 : 0.5
        clip: true
        color: control.flat ? "transparent" : (control.hovered ? control.accentHover : control.accent)

        Behavior on color {
            ColorAnimation {
                duration: 100
            }
        }

        Ripple {
            anchors.fill: parent
            visible: !control.flat && (running || control.pressed) && Theme.effects.enabled
            color: control.accentPress
            pressed: control.pressed
            pressPosition: Qt.point(control.pressX, control.pressY)
        }

        HandCursorArea {
            visible: control.enabled
        }
    }
}
