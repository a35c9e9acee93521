import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The button row of the client's dialogs: an optional hint at the left.
DialogButtonBox {
    id: box

    property string hint
    property bool showBorder: true

    leftPadding: Theme.largeSpacing + (hintLabel.visible ? hintLabel.width + Theme.spacing : 0)

    Hint {
        id: hintLabel

        x: Theme.largeSpacing
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, box.width / 2)
        visible: box.hint !== ""
        text: box.hint
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.colors.primarySurface
            radius: Theme.largeRadius
        }

        Rectangle {
            width: parent.width
            height: Theme.largeRadius
            color: Theme.colors.primarySurface
        }

        Rectangle {
            width: parent.width
            height: Theme.borderWidth
            visible: box.showBorder
            color: Theme.colors.border
        }
    }
}
