import QtQuick
import Kavro.Theme

// A ring that fills clockwise from the top, or spins without end.
Item {
    id: root

    property int size: 56
    property real lineWidth: 2
    property real value: 0
    property color color: "white"
    property color bgColor: "transparent"
    property bool infinite: false
    property real shownValue: value
    property real startAngle

    width: size
    height: size

    Behavior on shownValue {
        NumberAnimation {
            duration: 100
        }
    }

    NumberAnimation on startAngle {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: root.infinite && root.visible
    }

    onShownValueChanged: canvas.requestPaint()
    onStartAngleChanged: canvas.requestPaint()
    onInfiniteChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()

    Canvas {
        id: canvas

        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = root.size / 2 - 2 * root.lineWidth
            const c = root.size / 2
            ctx.lineWidth = root.lineWidth
            ctx.strokeStyle = root.bgColor
            ctx.beginPath()
            ctx.arc(c, c, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            ctx.beginPath()
            if (root.infinite) {
                const a = root.startAngle * Math.PI / 180
                ctx.arc(c, c, r, a, a + Math.PI)
            } else {
                const start = 270 * Math.PI / 180
                const sweep = Math.round(Math.max(0, Math.min(1, root.shownValue)) * 360)
                ctx.arc(c, c, r, start, start + sweep * Math.PI / 180)
            }
            ctx.stroke()
        }
    }
}
