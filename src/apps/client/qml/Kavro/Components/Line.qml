import QtQuick
import Kavro.Theme

// A border line along one edge of the parent.
Rectangle {
    id: line

    enum Orientation {
        Horizontal,
        Vertical
    }

    property int position: Qt.RightEdge
    property int borderWidth: Theme.borderWidth
    readonly property int orientation: position === Qt.TopEdge || position === Qt.BottomEdge
        ? Line.Orientation.Horizontal : Line.Orientation.Vertical

    implicitWidth: orientation === Line.Orientation.Horizontal ? 50 : borderWidth
    implicitHeight: orientation === Line.Orientation.Horizontal ? borderWidth : 50
    color: Theme.colors.border

    anchors.left: position === Qt.RightEdge ? undefined : parent.left
    anchors.right: position === Qt.LeftEdge ? undefined : parent.right
    anchors.top: position === Qt.BottomEdge ? undefined : parent.top
    anchors.bottom: position === Qt.TopEdge ? undefined : parent.bottom
}
