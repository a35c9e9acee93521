import QtQuick
import Kavro.Theme

// The frame of a text input.
Rectangle {
    property bool inputEnabled: true

    implicitWidth: Theme.implicitFieldWidth
    implicitHeight: Theme.implicitFieldHeight
    radius: Theme.radius
    color: inputEnabled ? Theme.colors.inputSurface : Theme.colors.secondarySurface
    opacity: inputEnabled ? 1 : 0.65
    border.width: Theme.borderWidth
    border.color: Theme.colors.border
}
