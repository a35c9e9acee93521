pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Solvek.Conversations
import Solvek.Settings

// The emoji of the catalogue by category, the recent ones first; a click hands the chosen
// emoji's characters to whoever opened the panel.
Popup {
    id: root

    property alias emojiHandler: handler
    // The recent emoji as they were when the panel opened: they do not move under the mouse.
    property var recent: []
    // The catalogue is thousands of items: it is made when the panel first opens, not with
    // every chat view and dialog that holds a closed panel.
    property bool catalogueMade: false

    signal emojiClicked(string characters)

    // A plain array of the handler's string list.
    function listOf(values: var): var {
        const result = []
        for (let i = 0; i < values.length; ++i)
            result.push(values[i])
        return result
    }

    function updateRecentEmojis() {
        root.recent = root.listOf(handler.recentEmojis)
    }

    function emojisOf(category: string): var {
        return category === "Recent" ? root.recent : handler.getCategoryEmojis(category)
    }

    function choose(key: string) {
        const characters = handler.getEmojiText(key)
        root.emojiClicked(characters)
        handler.addRecentEmoji(key)
    }

    objectName: "emojiPanel"
    width: Theme.scale(337)
    height: Theme.scale(419)
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Theme.smallSpacing
    onAboutToShow: {
        root.updateRecentEmojis()
        root.catalogueMade = true
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 }
    }

    background: Rectangle {
        color: Theme.colors.background
        border.color: Theme.colors.border
        radius: Theme.radius
    }

    EmojiHandler {
        id: handler

        Component.onCompleted: handler.profileSettings = ProfileSettings
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.smallSpacing

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: handler.getCategories()

                IconButton {
                    required property string modelData
                    required property int index

                    objectName: "emojiCategory_" + index
                    name: "icons/" + handler.getCategoryIcon(modelData)
                    checkable: true
                    checked: categories.currentCategory === index
                    toolTip: handler.getCategoryDisplayName(modelData)
                    Accessible.name: toolTip
                    onClicked: categories.positionViewAtIndex(index, ListView.Beginning)
                }
            }
        }

        ListView {
            id: categories

            // The category whose header is at the top of the list.
            readonly property int currentCategory: Math.max(0, categories.indexAt(0,
                categories.contentY + 1))

            objectName: "emojiList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.catalogueMade ? handler.getCategories() : []
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: Column {
                id: category

                required property string modelData

                width: ListView.view.width

                Text {
                    width: parent.width
                    text: handler.getCategoryDisplayName(category.modelData)
                    color: Theme.colors.secondaryText
                    font: Theme.fonts.smallText
                    topPadding: Theme.smallSpacing
                    bottomPadding: Theme.smallSpacing
                }

                Flow {
                    width: parent.width

                    Repeater {
                        model: root.emojisOf(category.modelData)

                        Item {
                            id: cell

                            required property string modelData

                            objectName: "emoji_" + modelData
                            width: Theme.scale(36)
                            height: Theme.scale(36)
                            Accessible.role: Accessible.Button
                            Accessible.name: handler.getEmojiTooltip(modelData)

                            Image {
                                anchors.centerIn: parent
                                width: Theme.scale(24)
                                height: Theme.scale(24)
                                sourceSize.width: width
                                sourceSize.height: height
                                asynchronous: true
                                source: "image://emoji/" + cell.modelData
                                scale: hover.hovered ? 1.3 : 1
                                Behavior on scale { NumberAnimation { duration: 150 } }
                            }

                            HoverHandler {
                                id: hover
                            }

                            TapHandler {
                                onTapped: root.choose(cell.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
