import QtQuick
import Kavro.Theme

// A back arrow that slides left while hovered.
Item {
    id: root

    property color iconColor: Theme.colors.icons

    signal clicked

    implicitWidth: Theme.iconSize + 10
    implicitHeight: Theme.iconSize

    Icon {
        id: arrow

        x: mouse.containsMouse ? 0 : 10
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.iconSize
        height: Theme.iconSize
        name: "icons/back"
        color: root.iconColor

        Behavior on x {
            NumberAnimation {
                duration: 400
                easing.type: mouse.containsMouse ? Easing.OutBack : Easing.OutCubic
            }
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
