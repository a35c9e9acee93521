import QtQuick
import Kavro.Theme

// A multi-line editor with "length/maximum" below it.
Item {
    id: root

    property alias maximumLength: editor.maximumLength
    property alias text: editor.text
    property alias placeholderText: editor.placeholderText

    signal textEditFinished(string text)

    implicitWidth: Theme.implicitFieldWidth
    implicitHeight: frame.implicitHeight + counter.implicitHeight + Theme.tinySpacing

    Rectangle {
        id: frame

        width: parent.width
        height: parent.height - counter.height - Theme.tinySpacing
        implicitHeight: editor.implicitHeight + Theme.scale(26)
        color: Theme.colors.inputSurface
        border.color: editor.textArea.activeFocus ? Theme.colors.accent : Theme.colors.inputBorderIdle
        border.width: editor.textArea.activeFocus ? Theme.boldBorderWidth : Theme.borderWidth
        radius: editor.textArea.activeFocus ? Theme.scale(6) : Theme.radius

        EmbedEditor {
            id: editor

            anchors.fill: parent
            anchors.leftMargin: Theme.scale(12)
            anchors.rightMargin: Theme.scale(12)
            anchors.topMargin: Theme.scale(13)
            anchors.bottomMargin: Theme.scale(13)
            textArea.color: Theme.colors.text
            textArea.placeholderTextColor: Theme.colors.helperText
            textArea.selectionColor: Theme.colors.accent
            onEditingFinished: root.textEditFinished(text)
            onAccepted: root.textEditFinished(text)
            onEscapePressed: clear()
        }
    }

    Text {
        id: counter

        anchors.right: parent.right
        anchors.top: frame.bottom
        anchors.topMargin: Theme.tinySpacing
        text: editor.length + "/" + editor.maximumLength
        font: Theme.fonts.smallText
        color: Theme.colors.darkGrey
    }
}
