import QtQuick
import Kavro.Theme
import Kavro.Utils

// The frame rate of the window, drawn in its top-right corner.
Text {
    id: overlay

    property alias window: monitor.window

    text: monitor.frequency
    font: Theme.fonts.largeTitle
    color: Theme.colors.accentPositive

    FrameRateMonitor {
        id: monitor
    }
}
