import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.CheckBox {
    id: control

    implicitWidth: Math.max(Theme.scale(150), implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.scale(30), implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    spacing: Theme.largeSpacing
    font: Theme.fonts.text
    hoverEnabled: enabled

    indicator: CheckIndicator {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checkable
        checked: control.checkState !== Qt.Unchecked
    }

    contentItem: Text {
        leftPadding: control.indicator && control.indicator.visible
            ? control.indicator.width + control.spacing : 0
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.colors.text : Theme.colors.disabledContent
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    HandCursorArea {
        visible: control.enabled
    }
}
