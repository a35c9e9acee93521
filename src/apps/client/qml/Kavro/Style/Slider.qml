import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.Slider {
    id: control

    // Animates value changes when set.
    property bool animationEnabled: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitHandleHeight + topPadding + bottomPadding)

    padding: Theme.smallSpacing
    hoverEnabled: enabled

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: Theme.scale(14)
        implicitHeight: Theme.scale(14)
        radius: width / 2
        color: !control.enabled ? Theme.colors.sliderInactive
            : control.pressed ? Theme.colors.accentPress : Theme.colors.accent

        Behavior on x {
            enabled: control.animationEnabled && !control.pressed

            NumberAnimation {
                duration: 100
            }
        }
    }

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: Theme.scale(200)
        implicitHeight: Theme.scale(4)
        width: control.availableWidth
        height: implicitHeight
        radius: height / 2
        color: Theme.colors.sliderInactive

        Rectangle {
            width: control.handle.x + control.handle.width / 2 - control.leftPadding
            height: parent.height
            radius: height / 2
            color: control.enabled ? Theme.colors.accent : Theme.colors.disabledContent
        }

        HandCursorArea {
            visible: control.enabled
        }
    }
}
