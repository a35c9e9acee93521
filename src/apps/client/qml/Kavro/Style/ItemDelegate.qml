import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing
    horizontalPadding: Theme.largeSpacing
    spacing: Theme.spacing
    font: Theme.fonts.text
    hoverEnabled: enabled
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.colors.icons

    contentItem: PlainIconLabel {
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
        implicitWidth: Theme.implicitDelegateWidth
        implicitHeight: Theme.implicitDelegateHeight
        color: control.highlighted || (control.enabled && (control.hovered || control.visualFocus))
            ? Theme.colors.listItemHover : "transparent"
    }
}
