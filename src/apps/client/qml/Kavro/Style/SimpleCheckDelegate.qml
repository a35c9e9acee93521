import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

// A row of a drop-down list: the text and, when checked, a check mark at the right.
T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing
    spacing: Theme.spacing
    font: Theme.fonts.text
    hoverEnabled: enabled

    contentItem: Item {
        implicitWidth: label.implicitWidth + (mark.visible ? mark.width + control.spacing : 0)
        implicitHeight: label.implicitHeight

        Text {
            id: label

            anchors.left: parent.left
            anchors.right: mark.visible ? mark.left : parent.right
            anchors.rightMargin: mark.visible ? control.spacing : 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
        }

        IconImage {
            id: mark

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.smallIconSize
            height: Theme.smallIconSize
            sourceSize: Qt.size(width, height)
            visible: control.checked
            name: "icons/check"
            color: Theme.colors.accent
        }
    }

    background: Rectangle {
        implicitHeight: Theme.menuItemHeight
        color: control.highlighted ? Theme.colors.highlight : "transparent"

        HandCursorArea {
            visible: control.enabled
        }
    }
}
