import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        contentHeight + topPadding + bottomPadding)

    padding: Theme.spacing

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.radius
    }

    T.Overlay.modal: Rectangle {
        color: Theme.colors.modalOverlay
    }

    T.Overlay.modeless: Rectangle {
        color: Theme.colors.modalOverlay
    }
}
