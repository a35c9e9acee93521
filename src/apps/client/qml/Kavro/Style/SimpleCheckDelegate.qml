import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import QtQuick.Layouts
import Kavro.Theme

// A row of a drop-down list: the text and, when checked, a check mark at the right.
T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)

    padding: Theme.spacing
    spacing: Theme.spacing
    font: Theme.fonts.text
    hoverEnabled: enabled

    contentItem: RowLayout {
        spacing: control.spacing

        Text {
            Layout.fillWidth: true
            text: control.text
            font: control.font
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 3
            color: control.enabled ? Theme.colors.text : Theme.colors.darkGrey
        }

        IconImage {
            Layout.preferredWidth: Theme.smallIconSize
            Layout.preferredHeight: Theme.smallIconSize
            sourceSize.width: Theme.smallIconSize
            sourceSize.height: Theme.smallIconSize
            visible: control.checked
            name: "icons/check"
            color: Theme.colors.accent
        }
    }

    background: Rectangle {
        implicitHeight: Theme.menuItemHeight
        color: control.highlighted ? Theme.colors.highlight : "transparent"

        HandCursorArea {
            visible: control.enabled
        }
    }
}
