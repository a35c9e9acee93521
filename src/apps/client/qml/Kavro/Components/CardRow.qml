import QtQuick
import QtQuick.Controls
import Kavro.Theme

// One line of a card: a caption and its value.
Item {
    id: root

    property string title
    property string text

    height: 48

    Hint {
        id: caption

        anchors.left: parent.left
        anchors.leftMargin: Theme.hugeSpacing
        anchors.verticalCenter: parent.verticalCenter
        width: 200
        text: root.title
        font: Theme.fonts.text
    }

    Label {
        anchors.left: caption.right
        anchors.right: parent.right
        anchors.rightMargin: Theme.hugeSpacing
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Theme.fonts.text
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
