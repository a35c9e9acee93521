import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The round "back to the top" (or bottom) button of long lists.
RoundButton {
    id: control

    property bool up: true
    property bool active: false

    width: 46
    height: 46
    radius: 23
    opacity: active ? 1 : 0
    visible: opacity > 0
    icon.name: up ? "icons/dropup" : "icons/dropdown"
    icon.width: 30
    icon.height: 30
    icon.color: Theme.colors.icons
    // An icon alone: screen readers say where it goes.
    Accessible.name: up ? qsTr("Наверх") : qsTr("Вниз")

    Behavior on opacity {
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    background: Rectangle {
        radius: width / 2
        color: Theme.colors.listItemSelected
        border.width: Theme.dark || !Theme.effects.enabled ? Theme.borderWidth : 0
        border.color: Theme.dark ? Theme.colors.border : Theme.colors.icons
        // Only while shown: a hidden one keeps no shadow effect nor its texture.
        layer.enabled: Theme.effects.enabled && visible
        layer.effect: Theme.effects.smallDropShaddow
    }
}
