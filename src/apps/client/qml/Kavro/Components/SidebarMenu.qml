import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kavro.Theme

// The menu a sidebar title opens: the ticked item in the accent colour with a check disc.
Menu {
    id: menu

    width: {
        let widest = 0
        let padding = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item) {
                widest = Math.max(widest, item.implicitWidth)
                padding = Math.max(padding, item.leftPadding + item.rightPadding)
            }
        }
        return Math.max(Theme.menuItemWidth, widest + padding + leftPadding + rightPadding)
    }

    delegate: MenuItem {
        id: item

        implicitWidth: Theme.menuItemWidth
        implicitHeight: Theme.menuItemHeight
        opacity: enabled ? 1 : 0.3

        // Created at once on purpose: its size is bound to its parts.
        contentItem: Item { // qmllint disable deferred-property-id
            implicitWidth: itemText.implicitWidth + mark.width + Theme.spacing
            implicitHeight: itemText.implicitHeight

            Text {
                id: itemText

                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                textFormat: Text.PlainText
                font: Theme.fonts.menuControl
                color: item.checked ? Theme.colors.accent : Theme.colors.text
            }

            Circle {
                id: mark

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                radius: Theme.smallIconSize
                visible: item.checked
                color: Theme.colors.accent

                Icon {
                    anchors.centerIn: parent
                    width: Theme.smallIconSize - 4
                    height: width
                    name: "icons/check"
                    color: "white"
                }
            }
        }

        background: Rectangle {
            color: item.highlighted ? Theme.colors.highlight : "transparent"
        }
    }

    background: Rectangle {
        implicitWidth: Theme.menuItemWidth
        color: Theme.colors.primarySurface
        radius: Theme.radius
        border.color: Theme.colors.border
    }
}
