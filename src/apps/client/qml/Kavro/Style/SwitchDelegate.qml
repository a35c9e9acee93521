import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.SwitchDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    font: Theme.fonts.menuControl
    padding: Theme.menuItemHorizontalPadding
    spacing: Theme.menuItemHorizontalPadding
    hoverEnabled: enabled
    icon.width: Theme.iconSize
    icon.height: Theme.iconSize
    icon.color: Theme.colors.icons

    indicator: SwitchIndicator {
        control: control
        checkedTrackColor: Theme.colors.lightBlue
        uncheckedTrackColor: Theme.colors.lightGrey
        x: control.mirrored ? control.leftPadding : control.width - width - control.rightPadding
        y: (control.height - height) / 2
    }

    contentItem: PlainIconLabel {
        leftPadding: control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.mirrored ? 0 : control.indicator.width + control.spacing
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: Qt.AlignLeft | Qt.AlignVCenter
        icon: control.icon
        text: control.text
        font: control.font
        color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
    }

    background: Item {
        implicitWidth: Theme.implicitDelegateWidth
        implicitHeight: Theme.implicitDelegateHeight

        HandCursorArea {
            visible: control.enabled
        }
    }
}
