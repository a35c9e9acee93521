import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        (control.count === 1 ? implicitContentWidth * 2 : implicitContentWidth) + leftPadding
        + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    spacing: Theme.spacing
    padding: Theme.largeSpacing
    alignment: Qt.AlignRight

    delegate: Button {
        // Cancelling and destructive roles read as links, the rest as filled buttons.
        flat: {
            const role = T.DialogButtonBox.buttonRole
            return role === T.DialogButtonBox.InvalidRole || role === T.DialogButtonBox.RejectRole
                || role === T.DialogButtonBox.DestructiveRole || role === T.DialogButtonBox.NoRole
        }
    }

    contentItem: ListView {
        implicitWidth: contentWidth
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
    }
}
