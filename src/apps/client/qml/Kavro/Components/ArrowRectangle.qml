import QtQuick
import Kavro.Theme

// A rounded rectangle with an arrow on one side (a speech-bubble tip).
Canvas {
    id: root

    property real radius: Theme.largeRadius
    property int direction: Qt.BottomEdge
    property real arrowPadding: 30
    property real arrowRadius: 2
    property real arrowRadius2: 5
    property real arrowWidth: 21
    property real arrowHeight: 9
    property color color: "#272a2b"

    onColorChanged: requestPaint()
    onDirectionChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const h = arrowHeight
        const left = direction === Qt.LeftEdge ? h : 0
        const top = direction === Qt.TopEdge ? h : 0
        const right = width - (direction === Qt.RightEdge ? h : 0)
        const bottom = height - (direction === Qt.BottomEdge ? h : 0)
        const r = Math.min(radius, (right - left) / 2, (bottom - top) / 2)
        ctx.fillStyle = color
        ctx.beginPath()
        ctx.moveTo(left + r, top)
        if (direction === Qt.TopEdge) {
            const end = right - arrowPadding
            ctx.lineTo(end - arrowWidth, top)
            ctx.arcTo(end - arrowWidth / 2, top - h, end, top, arrowRadius2)
            ctx.lineTo(end, top)
        }
        ctx.arcTo(right, top, right, bottom, r)
        if (direction === Qt.RightEdge) {
            const end = bottom - arrowPadding
            ctx.lineTo(right, end - arrowWidth)
            ctx.arcTo(right + h, end - arrowWidth / 2, right, end, arrowRadius2)
            ctx.lineTo(right, end)
        }
        ctx.arcTo(right, bottom, left, bottom, r)
        if (direction === Qt.BottomEdge) {
            const end = right - arrowPadding
            ctx.lineTo(end, bottom)
            ctx.arcTo(end - arrowWidth / 2, bottom + h, end - arrowWidth, bottom, arrowRadius2)
            ctx.lineTo(end - arrowWidth, bottom)
        }
        ctx.arcTo(left, bottom, left, top, r)
        if (direction === Qt.LeftEdge) {
            const end = bottom - arrowPadding
            ctx.lineTo(left, end)
            ctx.arcTo(left - h, end - arrowWidth / 2, left, end - arrowWidth, arrowRadius2)
            ctx.lineTo(left, end - arrowWidth)
        }
        ctx.arcTo(left, top, right, top, r)
        ctx.closePath()
        ctx.fill()
    }
}
