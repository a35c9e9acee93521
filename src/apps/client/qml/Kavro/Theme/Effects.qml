import QtQuick
import Qt5Compat.GraphicalEffects
import Solvek.Core
import Solvek.Settings

// Shadows, drawn only when the graphics back end is not the software one.
QtObject {
    // Through the object: on the type name, AppSettings.Launch is the enum key of that name.
    readonly property var appSettings: AppSettings
    readonly property bool enabled: appSettings.Launch
        && appSettings.Launch.RenderingOption !== Settings.RenderingOption.Software

    readonly property Component dropShadow: Component {
        DropShadow {
            horizontalOffset: 0
            verticalOffset: Scaling.scale(19)
            radius: Scaling.scale(38)
            samples: 2 * radius + 1
            color: Qt.rgba(0, 0, 0, 0.26)
        }
    }

    readonly property Component smallDropShaddow: Component {
        DropShadow {
            horizontalOffset: 0
            verticalOffset: Scaling.scale(2)
            radius: Scaling.scale(12)
            samples: 2 * radius + 1
            color: Qt.rgba(0, 0, 0, 0.25)
        }
    }
}
