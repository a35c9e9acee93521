pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components
import Solvek.Conversations
import Solvek.Settings

// The quick reaction picker of a message: the six most recent emoji and a way to the whole
// emoji panel.
Popup {
    id: root

    property alias emojiHandler: handler

    // Until the user has used six emoji, common ones fill the picker.
    readonly property var defaults: ["1F44D", "2764_FE0F", "1F602", "1F62E", "1F622", "1F64F"]
    // Taken when the picker opens: a choice does not reorder it under the mouse.
    property var shown: []

    function pick(): var {
        const keys = root.listOf(handler.recentEmojis).slice(0, 6)
        for (let i = 0; i < root.defaults.length && keys.length < 6; ++i) {
            if (keys.indexOf(root.defaults[i]) < 0)
                keys.push(root.defaults[i])
        }
        return keys
    }

    signal emojiClicked(string characters)

    // A plain array of the handler's string list.
    function listOf(values: var): var {
        const result = []
        for (let i = 0; i < values.length; ++i)
            result.push(values[i])
        return result
    }
    // The whole panel is wanted, where the picker was.
    signal moreRequested

    objectName: "reactionPopup"
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Theme.smallSpacing
    onAboutToShow: root.shown = root.pick()

    background: Rectangle {
        color: Theme.colors.background
        border.color: Theme.colors.border
        radius: Theme.largeRadius
    }

    EmojiHandler {
        id: handler

        Component.onCompleted: handler.profileSettings = ProfileSettings
    }

    RowLayout {
        spacing: 0

        Repeater {
            model: root.shown

            Item {
                id: cell

                required property string modelData

                objectName: "quickReaction_" + modelData
                Layout.preferredWidth: Theme.scale(36)
                Layout.preferredHeight: Theme.scale(36)
                Accessible.role: Accessible.Button
                Accessible.name: handler.getEmojiTooltip(modelData)

                Image {
                    anchors.centerIn: parent
                    width: Theme.scale(24)
                    height: Theme.scale(24)
                    sourceSize.width: width
                    sourceSize.height: height
                    source: "image://emoji/" + cell.modelData
                    scale: hover.hovered ? 1.3 : 1
                    Behavior on scale { NumberAnimation { duration: 150 } }
                }

                HoverHandler {
                    id: hover
                }

                TapHandler {
                    onTapped: {
                        const key = cell.modelData
                        const characters = handler.getEmojiText(key)
                        root.close()
                        root.emojiClicked(characters)
                        handler.addRecentEmoji(key)
                    }
                }
            }
        }

        IconButton {
            objectName: "reactionMore"
            name: "icons/smile"
            toolTip: qsTr("Все эмодзи")
            Accessible.name: toolTip
            onClicked: {
                root.close()
                root.moreRequested()
            }
        }
    }
}
