import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A small round marker of one onboarding page: filled while its page shows; a click opens it.
AbstractButton {
    id: control

    checkable: true
    implicitWidth: Theme.scale(12)
    implicitHeight: Theme.scale(12)
    Accessible.role: Accessible.RadioButton
    Accessible.name: control.text
    Accessible.checkable: true
    Accessible.checked: control.checked

    contentItem: Item {}
    background: Rectangle {
        radius: width / 2
        color: control.checked ? Theme.colors.accent : "transparent"
        border.width: Theme.scale(1)
        border.color: control.checked ? Theme.colors.accent : Theme.colors.controlBorderIdle
        opacity: control.hovered && !control.checked ? 0.7 : 1
    }
}
