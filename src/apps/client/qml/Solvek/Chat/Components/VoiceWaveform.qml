pragma ComponentBehavior: Bound

import QtQuick
import Kavro.Theme

// The bars of a voice message, the played part in the accent colour.
Item {
    id: root

    property var bars: []
    property real progress: 0

    implicitWidth: Theme.scale(160)
    implicitHeight: Theme.scale(24)

    Row {
        anchors.fill: parent
        spacing: 1

        Repeater {
            model: root.bars.length > 0 ? root.bars : 40

            delegate: Rectangle {
                required property int index

                readonly property real level: root.bars.length > 0 ? root.bars[index] : 0.1

                y: root.height - height
                width: Math.max(1, (root.width - (root.bars.length || 40)) / (root.bars.length || 40))
                height: Math.max(2, level * root.height)
                radius: width / 2
                color: index / (root.bars.length || 40) < root.progress ? Theme.colors.accent
                                                                       : Theme.colors.secondaryText
            }
        }
    }
}
