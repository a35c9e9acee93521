pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Components

// A card in a message (a place or a contact): an icon and two lines; the icon and the first
// line open it.
BaseMessageDelegate {
    id: root

    property string iconName
    property string openText

    signal opened()

    RowLayout {
        objectName: "card_" + root.identifier
        Layout.fillWidth: true
        spacing: Theme.spacing

        IconButton {
            objectName: "cardIcon_" + root.identifier
            name: root.iconName
            toolTip: root.openText
            Accessible.name: toolTip
            onClicked: root.opened()
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Text {
                objectName: "cardTitle_" + root.identifier
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.fonts.control
                color: Theme.colors.accent
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: root.opened()

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.opened()
                }
            }

            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.model.extendedText || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.smallText
                color: Theme.colors.secondaryText
            }
        }
    }
}
