import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

// The footer of a dialog: shown only with buttons, Mac order, a line above.
DialogButtonBox {
    id: control

    visible: count > 0
    // Qt's type information lacks the layout enumeration, which the running engine knows.
    buttonLayout: T.DialogButtonBox.MacLayout // qmllint disable type

    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.colors.primarySurface
            radius: Theme.largeRadius
        }

        // Square off the top corners.
        Rectangle {
            width: parent.width
            height: Theme.largeRadius
            color: Theme.colors.primarySurface
        }

        Rectangle {
            width: parent.width
            height: Theme.borderWidth
            color: Theme.colors.border
        }
    }
}
