import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.CheckDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding + implicitIndicatorWidth + spacing)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    font: Theme.fonts.control
    spacing: Theme.largeSpacing
    horizontalPadding: Theme.largeSpacing
    hoverEnabled: enabled

    indicator: CheckIndicator {
        x: control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checkable
        checked: control.checkState !== Qt.Unchecked
    }

    contentItem: Text {
        rightPadding: control.indicator && control.indicator.visible
            ? control.indicator.width + control.spacing : 0
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: Theme.implicitDelegateWidth
        implicitHeight: Theme.implicitDelegateHeight
        color: control.highlighted || (control.enabled && (control.hovered || control.visualFocus))
            ? Theme.colors.listItemHover : "transparent"
    }
}
