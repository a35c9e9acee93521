import QtQuick
import QtQuick.Controls

Icon {
    id: root

    property string text
    property int delay: 1500
    property int timeout: -1
    readonly property bool hovered: mouse.containsMouse

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    ToolTip.visible: hovered && text !== ""
    ToolTip.text: text
    ToolTip.delay: delay
    ToolTip.timeout: timeout
}
