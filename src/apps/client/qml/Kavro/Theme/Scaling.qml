pragma Singleton
import QtQuick
import Solvek.Core

// The interface scale: every size of the QML tree goes through scale() instead of Qt's
// fractional high-DPI scaling.
QtObject {
    property real factor: AppSettings.Gui.scaleFactor

    Behavior on factor {
        NumberAnimation {}
    }

    function scale(value: real): int {
        return Math.floor(value * factor)
    }

    function realScale(value: real): real {
        return value * factor
    }
}
