import QtQuick
import QtQuick.Controls
import Kavro.Theme

CheckBox {
    id: control

    indicator: Icon {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: 24
        height: 24
        visible: control.checkable
        name: control.checked ? "icons/round_checkbox_active" : "icons/radio-enable"
        color: control.checked ? Theme.colors.accent : Theme.colors.icons
    }
}
