import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A menu of the card that lists numbers or addresses under its title; choosing one hands
// it on.
Menu {
    id: menu

    property string menuTitle
    // {"text", "value"} objects.
    property var entries: []

    signal chosen(string value)

    function rebuild() {
        while (count > 1)
            takeItem(1).destroy()
        for (let i = 0; i < entries.length; ++i) {
            const value = entries[i].value
            const item = entryComponent.createObject(null, {
                objectName: menu.objectName + "_" + i,
                text: entries[i].text
            })
            item.triggered.connect(() => chosen(value))
            addItem(item)
        }
    }

    modal: true
    width: Theme.scale(200)
    padding: Theme.spacing
    onEntriesChanged: rebuild()

    background: Rectangle {
        color: Theme.colors.contactSurface
        radius: 10
        border.color: Qt.rgba(0, 0, 0, 0.19)
    }

    MenuItem {
        enabled: false
        text: menu.menuTitle
        font: Theme.fonts.verySmallBoldText
        Accessible.name: text
    }

    Component {
        id: entryComponent

        MenuItem {
            font: Theme.fonts.verySmallText
            Accessible.name: text
        }
    }
}
