import QtQuick
import Kavro.Theme

// A disc that spreads from the press point over its parent while it is pressed; drawn only
// with effects on.
Item {
    id: root

    property bool pressed
    property color color: Theme.colors.lightGrey
    property int duration: 300
    property point pressPosition: Qt.point(width / 2, height / 2)
    property real radius: height / 2
    property real animScale: 1.5
    readonly property bool running: spread.running

    implicitWidth: parent ? parent.implicitWidth * animScale : 0
    implicitHeight: parent ? parent.implicitHeight * animScale : 0
    clip: true
    visible: Theme.effects.enabled && (spread.running || pressed)

    onPressedChanged: {
        if (pressed && enabled && Theme.effects.enabled)
            restartAt(pressPosition.x, pressPosition.y)
    }

    function restartAt(x: real, y: real) {
        if (!isFinite(x) || !isFinite(y)) {
            x = width / 2
            y = height / 2
        }
        spread.stop()
        disc.centerX = x
        disc.centerY = y
        const dx = Math.max(x, width - x)
        const dy = Math.max(y, height - y)
        spread.to = Math.sqrt(dx * dx + dy * dy)
        spread.restart()
    }

    Rectangle {
        id: disc

        property real centerX
        property real centerY
        property real spreadRadius: 0

        x: centerX - spreadRadius
        y: centerY - spreadRadius
        width: spreadRadius * 2
        height: width
        radius: spreadRadius
        color: root.color
        opacity: root.pressed ? 1 : 0.6
    }

    NumberAnimation {
        id: spread

        target: disc
        property: "spreadRadius"
        from: 0
        duration: root.duration
        easing.type: Easing.InOutQuad
    }

    onVisibleChanged: {
        if (!visible)
            disc.spreadRadius = 0
    }
}
