import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.Switch {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Theme.smallSpacing
    spacing: Theme.spacing
    font: Theme.fonts.control
    hoverEnabled: enabled

    indicator: SwitchIndicator {
        control: control
        x: control.text ? control.width - width - control.rightPadding
            : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
    }

    contentItem: Text {
        rightPadding: control.text ? control.indicator.width + control.spacing : 0
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
    }

    HandCursorArea {
        visible: control.enabled
    }
}
