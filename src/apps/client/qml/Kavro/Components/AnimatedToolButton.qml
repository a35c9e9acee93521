import QtQuick
import QtQuick.Controls
import Kavro.Theme

ToolButton {
    id: control

    property bool animationEnabled: true

    ButtonSpreadingAnimation {
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        visible: control.animationEnabled && Theme.effects.enabled && (running || control.pressed)
        pressed: control.pressed
        pressPosition: Qt.point(control.pressX * animScale, control.pressY * animScale)
    }
}
