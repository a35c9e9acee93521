import QtQuick
import Kavro.Utils
import Solvek.Core
import Solvek.Settings

// Shadows and masks, drawn only when the graphics back end is not the software one: asked for
// in the settings (from the next start), or taken for a display without direct rendering.
QtObject {
    // Through the object: on the type name, AppSettings.Launch is the enum key of that name.
    readonly property var appSettings: AppSettings
    readonly property bool enabled: appSettings.Launch && !Utils.softwareRendering
        && appSettings.Launch.RenderingOption !== Settings.RenderingOption.Software

    readonly property Component dropShadow: Component {
        ShadowHost {
            offset: Scaling.scale(19)
            blur: Scaling.scale(38)
            shadowColor: Qt.rgba(0, 0, 0, 0.26)
        }
    }

    readonly property Component smallDropShaddow: Component {
        ShadowHost {
            offset: Scaling.scale(2)
            blur: Scaling.scale(12)
            shadowColor: Qt.rgba(0, 0, 0, 0.25)
        }
    }
}
