pragma Singleton
import QtQuick
import Kavro.Appearance

// The interface scale: every size of the QML tree goes through scale() instead of Qt's
// fractional high-DPI scaling.
QtObject {
    // 1 until the settings give a usable factor: a size of 0 would hide every text.
    readonly property real settingsFactor: Appearance.scaleFactor
    property real factor: settingsFactor > 0 ? settingsFactor : 1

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
