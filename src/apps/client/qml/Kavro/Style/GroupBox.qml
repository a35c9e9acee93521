import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.GroupBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        contentWidth + leftPadding + rightPadding, implicitLabelWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        contentHeight + topPadding + bottomPadding)

    spacing: Theme.spacing
    padding: Theme.largeSpacing
    topPadding: padding + (implicitLabelHeight > 0 ? implicitLabelHeight + spacing : 0)
    font: Theme.fonts.control

    label: Text {
        x: control.leftPadding
        width: control.availableWidth
        text: control.title
        textFormat: Text.PlainText
        font: control.font
        color: Theme.colors.text
        elide: Text.ElideRight
    }

    background: Rectangle {
        y: control.topPadding - control.bottomPadding
        width: parent.width
        height: parent.height - control.topPadding + control.bottomPadding
        color: Theme.colors.secondarySurface
        radius: Theme.radius
        border.width: Theme.borderWidth
        border.color: Theme.colors.border
    }
}
