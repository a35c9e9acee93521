pragma ComponentBehavior: Bound
import QtQuick
import Kavro.Theme

// Three dots that pulse one after another while someone types.
Item {
    id: root

    property color color: Theme.colors.darkGrey
    property bool running: visible
    property real dotSmallSize: 3
    property real dotLargeSize: 6
    property real dotSpacing: 2
    property int indicatorHeight: Theme.smallIconSize
    readonly property int cycleDuration: 900
    readonly property int dotDelay: 120

    implicitWidth: 3 * dotLargeSize + 2 * dotSpacing
    implicitHeight: indicatorHeight

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.dotSpacing

        Repeater {
            model: 3

            Item {
                id: dot

                required property int index
                property real pulse

                width: root.dotLargeSize
                height: root.dotLargeSize

                Rectangle {
                    anchors.centerIn: parent
                    width: root.dotSmallSize + (root.dotLargeSize - root.dotSmallSize) * dot.pulse
                    height: width
                    radius: width / 2
                    color: root.color
                    opacity: 0.6 + 0.35 * dot.pulse
                }

                SequentialAnimation on pulse {
                    running: root.running
                    loops: Animation.Infinite

                    PauseAnimation {
                        duration: dot.index * root.dotDelay
                    }
                    NumberAnimation {
                        from: 0
                        to: 1
                        duration: 180
                        easing.type: Easing.OutCubic
                    }
                    NumberAnimation {
                        from: 1
                        to: 0
                        duration: 240
                        easing.type: Easing.InOutCubic
                    }
                    PauseAnimation {
                        duration: root.cycleDuration - dot.index * root.dotDelay - 420
                    }
                }
            }
        }
    }
}
