import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A level from 0 to 100 in steps of 10 with five tick marks; it tells a new level once the
// handle is let go (or on a key), never while it is dragged.
Slider {
    id: control

    // The level to show while the user is not moving the handle.
    property real level: 0

    signal levelPicked(real value)

    from: 0
    to: 100
    stepSize: 10
    snapMode: Slider.SnapOnRelease
    value: control.level
    Accessible.name: qsTr("Громкость")
    onPressedChanged: {
        if (!control.pressed)
            control.levelPicked(control.value)
    }
    onMoved: {
        if (!control.pressed)
            control.levelPicked(control.value)
    }

    Repeater {
        model: 5

        Rectangle {
            id: tick

            required property int index

            x: control.leftPadding + control.availableWidth * tick.index / 4 - tick.width / 2 // qmllint disable unqualified
            y: control.topPadding + control.availableHeight / 2 + Theme.scale(8) // qmllint disable unqualified
            width: Theme.scale(2)
            height: Theme.scale(4)
            color: Theme.colors.tertiaryText
        }
    }
}
