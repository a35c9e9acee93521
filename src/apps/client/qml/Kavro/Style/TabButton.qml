import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.TabButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: 12
    spacing: 6
    font: Theme.fonts.smallMediumText
    hoverEnabled: enabled
    icon.width: 24
    icon.height: 24
    icon.color: !enabled ? Theme.colors.icons
        : (down || checked) ? Theme.colors.accentPress : Theme.colors.accent

    contentItem: PlainIconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: !control.enabled ? Theme.colors.secondarySurface
            : (control.down || control.checked) ? Theme.colors.text : Theme.colors.darkGrey
    }

    background: Rectangle {
        implicitHeight: Theme.implicitButtonHeight
        color: Theme.colors.primarySurface

        HandCursorArea {
            visible: control.enabled
        }
    }
}
