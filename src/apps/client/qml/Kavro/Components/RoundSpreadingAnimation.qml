import QtQuick
import Kavro.Theme

// The press ripple of list rows: a disc that grows from the press point to the farthest
// corner.
Item {
    id: root

    property color color: Qt.lighter(Theme.colors.secondarySurface)
    property int duration: 300
    readonly property bool running: grow.running
    property point pressPosition: Qt.point(width / 2, height / 2)
    property bool pressed

    clip: disc.visible

    onPressedChanged: {
        if (pressed && enabled)
            restartAt(pressPosition.x, pressPosition.y)
    }

    function restartAt(x: real, y: real) {
        if (!isFinite(x) || !isFinite(y)) {
            x = width / 2
            y = height / 2
        }
        grow.stop()
        disc.cx = x
        disc.cy = y
        const dx = Math.max(x, width - x)
        const dy = Math.max(y, height - y)
        grow.to = Math.sqrt(dx * dx + dy * dy)
        grow.start()
    }

    Rectangle {
        id: disc

        property real cx
        property real cy
        property real r: 0

        visible: grow.running || root.pressed
        x: cx - r
        y: cy - r
        width: 2 * r
        height: width
        radius: r
        color: root.color
        onVisibleChanged: {
            if (!visible)
                r = 0
        }
    }

    NumberAnimation {
        id: grow

        target: disc
        property: "r"
        from: 0
        duration: root.duration
        easing.type: Easing.InOutQuad
    }
}
