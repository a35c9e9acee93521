import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Kavro.Theme

T.BusyIndicator {
    id: control

    implicitWidth: Theme.scale(30)
    implicitHeight: Theme.scale(30)

    contentItem: Item {
        opacity: control.running ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 100
            }
        }

        IconImage {
            anchors.fill: parent
            sourceSize.width: width
            sourceSize.height: height
            name: "icons/busyindicator"

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: control.visible && (control.running || control.contentItem.opacity > 0)
            }
        }
    }
}
