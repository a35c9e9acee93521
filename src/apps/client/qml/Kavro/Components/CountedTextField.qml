import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A text field with "length/maximum" below it.
TextField {
    id: field

    font: Theme.fonts.text
    color: Theme.colors.text
    placeholderTextColor: Theme.colors.helperText
    selectionColor: Theme.colors.accent
    leftPadding: 12
    rightPadding: 12
    Keys.onEscapePressed: clear()

    background: Rectangle {
        color: Theme.colors.inputSurface
        border.color: field.activeFocus ? Theme.colors.accent : Theme.colors.inputBorderIdle
        border.width: field.activeFocus ? Theme.boldBorderWidth : Theme.borderWidth
        radius: field.activeFocus ? 6 : Theme.radius
    }

    Text {
        anchors.right: parent.right
        anchors.top: parent.bottom
        anchors.topMargin: Theme.tinySpacing
        text: field.length + "/" + field.maximumLength
        font: Theme.fonts.smallText
        color: Theme.colors.darkGrey
    }

    ContextMenu {
        control: field
    }
}
