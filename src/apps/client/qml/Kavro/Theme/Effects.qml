import QtQuick
import Kavro.Appearance
import Kavro.Utils

// Shadows and masks, drawn only when the graphics back end is not the software one: asked for
// in the settings (from the next start), or taken for a display without direct rendering.
QtObject {
    readonly property bool enabled: Appearance.effectsAllowed && !Utils.softwareRendering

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
