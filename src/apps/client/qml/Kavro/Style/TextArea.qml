import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
        implicitBackgroundWidth + leftInset + rightInset,
        placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
        implicitBackgroundHeight + topInset + bottomInset,
        placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Theme.controlHorizontalPadding
    topPadding: Theme.textAreaVerticalPadding
    bottomPadding: Theme.textAreaVerticalPadding
    font: Theme.fonts.inputControl
    color: enabled ? Theme.colors.text : Theme.colors.darkGrey
    placeholderTextColor: Theme.colors.helperText
    selectionColor: Theme.colors.accent
    selectedTextColor: Theme.colors.white
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    cursorDelegate: CursorDelegate {}

    PlaceholderText {
        id: placeholder

        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        opacity: control.enabled ? 1 : 0.5
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText
            && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: InputBorder {
        inputEnabled: control.enabled
    }
}
