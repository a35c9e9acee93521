pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme

// The bars of a voice message, the played part in the accent colour. However many levels
// arrive, at most `maximumBars` are drawn (the loudest of each group).
Item {
    id: root

    property var bars: []
    property real progress: 0
    property int maximumBars: 71
    readonly property var levels: root.resample(root.bars, root.maximumBars)

    function resample(values: var, count: int): var {
        const size = values ? values.length : 0
        if (size <= count)
            return values || []
        const result = []
        for (let bar = 0; bar < count; ++bar) {
            const from = Math.floor(bar * size / count)
            const to = Math.floor((bar + 1) * size / count)
            let level = 0
            for (let i = from; i < to; ++i)
                level = Math.max(level, values[i])
            result.push(level)
        }
        return result
    }

    implicitWidth: Theme.scale(160)
    implicitHeight: Theme.scale(24)

    Row {
        anchors.fill: parent
        spacing: 1

        Repeater {
            objectName: "voiceWaveformBars"
            model: root.levels.length > 0 ? root.levels : 40

            delegate: Rectangle {
                required property int index

                readonly property real level: root.levels.length > 0 ? root.levels[index] : 0.1

                y: root.height - height
                width: Math.max(1, (root.width - (root.levels.length || 40)) / (root.levels.length || 40))
                height: Math.max(2, level * root.height)
                radius: width / 2
                color: index / (root.levels.length || 40) < root.progress ? Theme.colors.accent
                                                                         : Theme.colors.secondaryText
            }
        }
    }
}
