import QtQuick
import Kavro.Theme

// A back arrow that slides left while hovered.
Item {
    id: root

    property color iconColor: Theme.colors.icons

    signal clicked

    implicitWidth: Theme.iconSize + 10
    implicitHeight: Theme.iconSize
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Назад")
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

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
