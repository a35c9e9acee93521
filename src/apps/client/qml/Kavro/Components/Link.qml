import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme
import Kavro.Style

// A text button drawn as a link.
T.AbstractButton {
    id: control

    property color color: Theme.colors.accent
    readonly property color shownColor: !enabled ? Theme.colors.disabledContent
        : pressed ? Theme.colors.accentPress : hovered ? Theme.colors.accentHover : color

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font: Theme.fonts.text
    hoverEnabled: enabled
    opacity: enabled ? 1 : 0.5
    spacing: Theme.smallSpacing
    icon.width: font.pixelSize
    icon.height: font.pixelSize
    icon.color: shownColor

    contentItem: PlainIconLabel {
        spacing: control.spacing
        display: control.icon.name !== "" ? T.AbstractButton.TextBesideIcon : T.AbstractButton.TextOnly
        icon: control.icon
        text: control.text
        font: control.font
        color: control.shownColor

        Behavior on color {
            ColorAnimation {
                duration: 100
            }
        }
    }

    HandCursorArea {
        visible: control.enabled
    }
}
