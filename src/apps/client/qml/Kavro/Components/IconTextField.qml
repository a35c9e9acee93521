import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A text field with an icon at its left.
TextField {
    id: field

    property string icon
    property int iconSize: Theme.iconSize
    property int spacing: Theme.spacing

    leftPadding: spacing + iconSize + spacing

    Icon {
        x: field.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: field.iconSize
        height: field.iconSize
        name: field.icon
        opacity: field.enabled ? 1 : 0.5
    }

    ContextMenu {
        control: field
    }
}
