import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.RadioButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding,
        implicitIndicatorHeight + topPadding + bottomPadding)

    padding: Theme.smallSpacing
    spacing: Theme.spacing
    font: Theme.fonts.text
    hoverEnabled: enabled

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: Theme.scale(20)
        implicitHeight: Theme.scale(20)
        radius: Theme.scale(10)
        color: Theme.colors.primarySurface
        border.width: Theme.boldBorderWidth
        border.color: control.checked ? Theme.colors.accent : Theme.colors.controlBorderIdle

        Rectangle {
            anchors.centerIn: parent
            width: control.checked ? Theme.scale(12) : 0
            height: width
            radius: control.checked ? Theme.scale(6) : 0
            visible: control.checked
            color: Theme.colors.accent

            Behavior on width {
                NumberAnimation {
                    duration: 70
                    easing.type: Easing.OutQuad
                }
            }

            Behavior on radius {
                NumberAnimation {
                    duration: 70
                    easing.type: Easing.OutQuad
                }
            }
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        color: control.enabled ? Theme.colors.text : Theme.colors.disabledContent
    }

    HandCursorArea {
        visible: control.enabled
    }
}
