import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - Theme.smallSpacing

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        contentHeight + topPadding + bottomPadding)

    margins: Theme.spacing
    padding: Theme.spacing
    delay: 2000
    timeout: 5000
    font: Theme.fonts.verySmallText
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        color: Theme.colors.tooltipText
    }

    background: Rectangle {
        color: Theme.colors.tooltipSurface
        radius: Theme.radius
    }
}
