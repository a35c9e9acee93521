import QtQuick
import QtQuick.Controls
import Kavro.Utils

// A sub-menu of a contact's context menu: one entry per number, shown only when there is
// more than one number to choose from.
Menu {
    id: menu

    // {"number", "type"} objects.
    property var numbers: []
    readonly property bool isVisible: numbers.length > 1

    signal chosen(string number)

    function rebuild() {
        while (count > 0)
            takeItem(0).destroy()
        if (!isVisible)
            return
        for (let i = 0; i < numbers.length; ++i) {
            const entry = numbers[i]
            const item = entryComponent.createObject(null, {
                objectName: menu.objectName + "_" + i,
                text: entry.type ? Utils.formatNumber(entry.number) + " (" + entry.type + ")"
                    : Utils.formatNumber(entry.number)
            })
            item.triggered.connect(() => chosen(entry.number))
            addItem(item)
        }
    }

    onNumbersChanged: rebuild()

    Component {
        id: entryComponent

        MenuItem {
            Accessible.name: text
        }
    }
}
