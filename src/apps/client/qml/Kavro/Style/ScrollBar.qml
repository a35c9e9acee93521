import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: 2
    visible: policy !== T.ScrollBar.AlwaysOff
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: Theme.scale(6)
        implicitHeight: Theme.scale(6)
        radius: width / 2
        color: control.pressed ? Theme.colors.darkGrey : Theme.colors.icons
        opacity: control.policy === T.ScrollBar.AlwaysOn || (control.active && control.size < 1.0)
            ? 0.75 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }
    }
}
