import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import Kavro.Theme

// One of the card's action buttons: an icon above a short text, in the accent colour while
// it can be used.
Button {
    id: control

    property real maxWidth: Theme.scale(120)
    readonly property color contentColor: enabled ? Theme.colors.accent : Theme.colors.disabledContent

    horizontalPadding: 12
    verticalPadding: Theme.spacing
    hoverEnabled: true
    Accessible.name: text
    ToolTip.visible: hovered && text !== ""
    ToolTip.delay: 1500
    ToolTip.text: text

    contentItem: Column {
        width: control.availableWidth
        spacing: Theme.tinySpacing

        IconImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.iconSize
            height: Theme.iconSize
            sourceSize.width: width
            sourceSize.height: height
            name: control.icon.name
            source: control.icon.source
            color: control.contentColor
        }

        // Two lines where one does not hold the words ("Обратный звонок").
        Label {
            width: Math.max(0, Math.min(control.availableWidth, control.maxWidth - 2 * control.horizontalPadding))
            horizontalAlignment: Text.AlignHCenter
            text: control.text
            font.family: "Roboto"
            font.pixelSize: Theme.scale(11)
            color: control.contentColor
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: 12
        color: control.hovered && control.enabled ? Qt.darker(Theme.colors.secondarySurface, 1.05)
            : Theme.colors.secondarySurface

        Behavior on color {
            ColorAnimation {
                duration: 100
            }
        }
    }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
