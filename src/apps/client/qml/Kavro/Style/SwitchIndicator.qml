import QtQuick
import Kavro.Theme

// The track and knob of a switch.
Item {
    id: indicator

    // The switch or switch delegate the indicator draws.
    property var control
    property color checkedTrackColor: "#7f1e88e5"
    property color uncheckedTrackColor: "#7f969da3"
    readonly property bool checked: control ? control.checked : false

    implicitWidth: Theme.scale(32)
    implicitHeight: Theme.scale(24)

    Rectangle {
        id: track

        width: parent.width
        height: Theme.scale(14)
        anchors.verticalCenter: parent.verticalCenter
        radius: Theme.scale(7)
        color: indicator.checked ? indicator.checkedTrackColor : indicator.uncheckedTrackColor
        opacity: indicator.control && indicator.control.enabled ? 1 : 0.5
    }

    Rectangle {
        id: shadow

        x: knob.x
        y: knob.y + Theme.scale(1)
        width: knob.width
        height: knob.height
        radius: knob.radius
        visible: Theme.effects.enabled
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    Rectangle {
        id: knob

        width: Theme.scale(18)
        height: width
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: indicator.checked ? Theme.colors.accent : Theme.colors.icons
        x: {
            const position = indicator.control ? indicator.control.visualPosition : 0
            return Math.max(0, Math.min(parent.width - width, position * parent.width - width / 2))
        }

        Behavior on x {
            enabled: !indicator.control || !indicator.control.pressed

            SmoothedAnimation {
                velocity: 200
            }
        }
    }
}
