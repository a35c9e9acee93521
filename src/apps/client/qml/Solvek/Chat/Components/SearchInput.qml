pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme

// A search field that gathers the people picked so far as chips before the text: it grows
// with its chips up to maxHeight, then scrolls. The page decides what a chip means; the field
// reports the chips taken away (`remove`) and the keys it leaves to the page.
Rectangle {
    id: root

    property int maxHeight: Theme.scale(100)
    readonly property alias count: chips.count
    property alias searchString: field.text
    property alias showSearchIcon: searchIcon.visible
    property bool showBorders: true
    property alias searchPlaceholderText: field.placeholderText
    readonly property alias textField: field

    // A chip was taken away by its own button or by clear().
    signal remove(var identifier)
    // Escape with nothing typed and no chip left.
    signal close
    signal backspacePressed

    function setFocus() {
        if (!field.activeFocus)
            field.forceActiveFocus()
    }

    function scrollToBottom() {
        flick.contentY = Math.max(0, flick.contentHeight - flick.height)
    }

    function indexOf(id: var): int {
        for (let i = 0; i < chips.count; ++i) {
            if (chips.get(i).identifier === String(id))
                return i
        }
        return -1
    }

    function hasItem(id: var): bool {
        return root.indexOf(id) >= 0
    }

    function addContact(id: var, name: string) {
        if (root.hasItem(id))
            return
        chips.append({ identifier: String(id), name: name })
        root.scrollToBottom()
        root.setFocus()
    }

    function removeContact(id: var, internal: bool) {
        const index = root.indexOf(id)
        if (index >= 0) {
            chips.remove(index)
            if (internal)
                root.remove(id)
        }
        root.setFocus()
    }

    function clear() {
        const ids = []
        for (let i = 0; i < chips.count; ++i)
            ids.push(chips.get(i).identifier)
        for (const id of ids)
            root.remove(id)
        chips.clear()
    }

    objectName: "searchInput"
    color: "transparent"
    implicitWidth: Theme.implicitFieldWidth
    implicitHeight: Math.min(root.maxHeight, flow.implicitHeight + 2 * Theme.smallSpacing)
    radius: chips.count > 0 ? Theme.scale(6) : Theme.radius
    border.width: !root.showBorders ? 0
                  : chips.count > 0 ? Theme.boldBorderWidth : Theme.borderWidth
    border.color: chips.count > 0 ? Theme.colors.accent : Theme.colors.inputBorderIdle

    ListModel {
        id: chips
    }

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.margins: Theme.smallSpacing
        clip: true
        contentWidth: width
        contentHeight: flow.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        // A chip added lays out a moment later: the end stays in view as the content grows.
        onContentHeightChanged: root.scrollToBottom()
        ScrollBar.vertical: ScrollBar {
            policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Flow {
            id: flow

            width: flick.width
            spacing: Theme.smallSpacing

            Icon {
                id: searchIcon

                visible: false
                width: Theme.iconSize
                height: Theme.iconSize
                name: "icons/search"
            }

            Repeater {
                model: chips

                delegate: Rectangle {
                    id: chip

                    required property string identifier
                    required property string name

                    objectName: "searchChip_" + chip.identifier
                    height: Theme.scale(28)
                    width: chipRow.implicitWidth + Theme.spacing
                    radius: height / 2
                    color: Theme.colors.listItemSelected
                    Accessible.role: Accessible.StaticText
                    Accessible.name: chip.name

                    // New chips grow into place.
                    NumberAnimation on scale {
                        from: 0.4
                        to: 1.0
                        duration: 120
                        easing.type: Easing.OutQuad
                    }

                    Row {
                        id: chipRow

                        x: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.tinySpacing

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, Theme.scale(160))
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            font: Theme.fonts.smallText
                            color: Theme.colors.text
                            text: chip.name
                        }

                        IconButton {
                            objectName: "searchChipRemove_" + chip.identifier
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.scale(20)
                            height: Theme.scale(20)
                            icon.name: "icons/clear"
                            toolTip: qsTr("Убрать %1").arg(chip.name)
                            Accessible.name: toolTip
                            onClicked: root.removeContact(chip.identifier, true)
                        }
                    }
                }
            }

            TextField {
                id: field

                objectName: "searchInputField"
                // The whole line while there are no chips; otherwise what is left of the line,
                // and a line of its own once that is too narrow.
                width: {
                    if (chips.count === 0)
                        return flow.width - (searchIcon.visible ? searchIcon.width + flow.spacing : 0)
                    return Math.max(Theme.scale(120), flow.width / 3)
                }
                height: Theme.scale(28)
                topPadding: 0
                bottomPadding: 0
                leftPadding: Theme.tinySpacing
                background: null
                placeholderText: qsTr("Поиск")
                Accessible.name: field.placeholderText
                Keys.onEscapePressed: event => {
                    if (field.text !== "")
                        field.clear()
                    else if (chips.count > 0)
                        root.clear()
                    else
                        root.close()
                    event.accepted = true
                }
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace)
                        root.backspacePressed()
                    event.accepted = false
                }
            }
        }
    }
}
