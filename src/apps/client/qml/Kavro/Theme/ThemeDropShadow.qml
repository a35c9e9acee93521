import QtQuick
import Qt5Compat.GraphicalEffects

// A shadow of the theme, loaded by ShadowHost: the effects library comes with the first one.
DropShadow {
    horizontalOffset: 0
    samples: 2 * radius + 1
}
