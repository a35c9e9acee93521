.pragma library

// Sizes of menus whose items (or the items' sub-menus) may carry an isVisible flag.

function isShown(item) {
    if (item.isVisible !== undefined)
        return item.isVisible
    if (item.subMenu && item.subMenu.isVisible !== undefined)
        return item.subMenu.isVisible
    return true
}

function hasIcon(item) {
    return item.icon !== undefined && item.icon.name !== undefined && item.icon.name !== ""
}

function recalcSize(menu, iconSize) {
    let anyIcon = false
    for (let i = 0; i < menu.count; ++i) {
        const item = menu.itemAt(i)
        if (item && isShown(item) && hasIcon(item))
            anyIcon = true
    }
    let width = 0
    let height = menu.topPadding + menu.bottomPadding
    for (let i = 0; i < menu.count; ++i) {
        const item = menu.itemAt(i)
        if (!item)
            continue
        if (isShown(item)) {
            if (!hasIcon(item))
                item.leftPadding = anyIcon ? iconSize : 8
            item.height = item.implicitHeight
            item.visible = true
            width = Math.max(width, item.implicitWidth)
            height += item.height
        } else {
            item.height = 0
            item.visible = false
        }
    }
    menu.width = width + menu.leftPadding + menu.rightPadding
    menu.height = height
}

function recalcWidth(menu) {
    let width = 0
    for (let i = 0; i < menu.count; ++i) {
        const item = menu.itemAt(i)
        if (item)
            width = Math.max(width, item.implicitWidth)
    }
    menu.width = width + menu.leftPadding + menu.rightPadding
}

// Keeps the menu inside its window.
function fixPosition(menu, spacing) {
    if (menu.windowWidth > 0 && menu.x + menu.width > menu.windowWidth - spacing)
        menu.x = menu.windowWidth - spacing - menu.width
    if (menu.windowHeight > 0 && menu.y + menu.height > menu.windowHeight - spacing)
        menu.y = menu.windowHeight - spacing - menu.height
}
