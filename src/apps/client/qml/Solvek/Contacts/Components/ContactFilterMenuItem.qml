import QtQuick
import QtQuick.Controls
import Kavro.Theme

// One entry of the address book's filter: a check box with the entry's text. A hidden entry
// takes no room.
CheckBox {
    id: entry

    // The directory source the entry stands for; empty for the contact types.
    property string source
    property bool shown: true
    // The source's mark at the right; none for the contact types.
    property string image

    visible: shown
    implicitHeight: shown ? Theme.scale(24) + topPadding + bottomPadding : 0
    font: Theme.fonts.verySmallText
    Accessible.name: text

    Image {
        objectName: "sourceImage"
        visible: entry.image.length > 0
        anchors.right: parent.right
        anchors.rightMargin: entry.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.scale(16)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: entry.image
    }

    background: Rectangle {
        color: entry.hovered ? Theme.colors.highlight : "transparent"
        radius: Theme.smallRadius
    }
}
