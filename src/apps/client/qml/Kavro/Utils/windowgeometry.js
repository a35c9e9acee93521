.pragma library

// Where a window with a stored geometry opens: kept on the visible screens.

// The screens' rectangles from Qt.application.screens.
function screenAreas(screens) {
    const areas = []
    for (let i = 0; i < screens.length; ++i) {
        const s = screens[i]
        areas.push(Qt.rect(s.virtualX, s.virtualY, s.width, s.height))
    }
    return areas
}

function overlap(a, b) {
    const w = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)
    const h = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y)
    return w > 0 && h > 0 ? w * h : 0
}

// position: the stored top left corner, or null for none; size: the window's size;
// screens: the screens' rectangles; area: the available desktop area to centre in.
// A stored position is moved onto the screen it overlaps most (the first screen when it
// overlaps none) and the window is shrunk to fit that screen; without one the window is
// centred in the area.
function place(position, size, screens, area) {
    let width = size.width
    let height = size.height
    if (position === null || screens.length === 0) {
        return Qt.rect(Math.round(area.x + (area.width - width) / 2),
            Math.round(area.y + (area.height - height) / 2), width, height)
    }
    const wanted = Qt.rect(position.x, position.y, width, height)
    let best = screens[0]
    let bestOverlap = -1
    for (let i = 0; i < screens.length; ++i) {
        const o = overlap(wanted, screens[i])
        if (o > bestOverlap) {
            best = screens[i]
            bestOverlap = o
        }
    }
    width = Math.min(width, best.width)
    height = Math.min(height, best.height)
    const x = Math.max(best.x, Math.min(position.x, best.x + best.width - width))
    const y = Math.max(best.y, Math.min(position.y, best.y + best.height - height))
    return Qt.rect(x, y, width, height)
}
