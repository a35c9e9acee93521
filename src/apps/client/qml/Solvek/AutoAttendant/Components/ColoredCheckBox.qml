import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A check box whose label takes a colour of its own and fades while the box is disabled.
CheckBox {
    id: box

    property color textColor: Theme.colors.text

    Accessible.name: box.text

    contentItem: Text {
        leftPadding: box.indicator && box.indicator.visible
            ? box.indicator.width + box.spacing : 0
        text: box.text
        font: box.font
        color: box.textColor
        opacity: box.enabled ? 1 : 0.5
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
}
