import QtQuick
import QtQuick.Controls.impl
import Kavro.Theme

// An icon of the client's icon theme ("icons/check"), tinted and scaled to the item.
Item {
    id: root

    property string name
    property color color: Theme.colors.icons

    implicitWidth: Theme.smallIconSize
    implicitHeight: Theme.smallIconSize

    IconImage {
        anchors.fill: parent
        sourceSize.width: width
        sourceSize.height: height
        name: root.name
        color: root.color
    }
}
