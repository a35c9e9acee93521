import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kavro.Theme

// A combo box whose list groups its rows by the model's "section"; "separator" draws a line.
// Unbound: Qt 6.4 does not create bound components inside a popup's list.
ComboBox {
    id: control

    // Created at once on purpose: the control's own aliases and bindings reach into it.
    popup: T.Popup { // qmllint disable deferred-property-id
        y: control.height + 5
        width: Math.max(Theme.menuItemWidth, control.width)
        height: Math.min(Theme.menuItemWidth, list.contentHeight + topPadding + bottomPadding)
        padding: 0
        transformOrigin: Item.Top

        // Created at once on purpose: the control's own aliases and bindings reach into it.
        contentItem: ListView { // qmllint disable deferred-property-id
            id: list

            clip: true
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            section.property: "section"
            section.delegate: Item {
                required property string section

                width: ListView.view.width
                height: section === "separator" ? 10 : Theme.hugeSpacing

                Line {
                    position: Qt.BottomEdge
                    visible: parent.section === "separator"
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spacing
                    visible: parent.section !== "separator"
                    text: parent.section
                    textFormat: Text.PlainText
                    font: Theme.fonts.smallText
                    color: Theme.colors.darkGrey
                }
            }
        }

        background: Rectangle {
            color: Theme.colors.primarySurface
            radius: Theme.smallRadius
            border.color: Theme.colors.border
            // Only while shown: a hidden one keeps no shadow effect nor its texture.
            layer.enabled: Theme.effects.enabled && visible
            layer.effect: Theme.effects.smallDropShaddow
        }
    }
}
