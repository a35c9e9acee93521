pragma Singleton
import QtQuick
import Solvek.Core

// The interface scale: every size of the QML tree goes through scale() instead of Qt's
// fractional high-DPI scaling.
QtObject {
    // Through the object: on the type name, AppSettings.Gui is the enum key of that name.
    readonly property var appSettings: AppSettings
    // 1 until the settings give a usable factor: a size of 0 would hide every text.
    readonly property real settingsFactor: appSettings.Gui ? appSettings.Gui.scaleFactor : 0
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
