import QtQuick
import Kavro.Theme

// A message text in an outgoing bubble with its status row below.
Item {
    id: root

    property alias statusItems: statusRow.children
    property string text
    property int rightMargin: 0

    implicitWidth: bubble.implicitWidth + rightMargin
    implicitHeight: bubble.implicitHeight

    Bubble {
        id: bubble

        anchors.right: parent.right
        anchors.rightMargin: root.rightMargin
        width: Math.min(implicitWidth, Theme.maxBubbleWidth, root.width - root.rightMargin)

        Column {
            width: parent.width
            spacing: 13

            TextBlock {
                width: parent.width
                text: root.text
                textFormat: TextEdit.PlainText
            }

            Row {
                id: statusRow

                anchors.right: parent.right
                spacing: Theme.smallSpacing
            }
        }
    }
}
