import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.TextField {
    id: control

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
        || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        contentHeight + topPadding + bottomPadding,
        placeholder.implicitHeight + topPadding + bottomPadding)

    leftPadding: Theme.controlHorizontalPadding
    rightPadding: Theme.controlHorizontalPadding
    topPadding: Theme.scale(13)
    bottomPadding: Theme.scale(13)
    font: Theme.fonts.inputControl
    color: Theme.colors.text
    placeholderTextColor: Theme.colors.helperText
    selectionColor: Theme.colors.accent
    selectedTextColor: Theme.colors.white
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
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
        verticalAlignment: control.verticalAlignment
        horizontalAlignment: control.horizontalAlignment
        wrapMode: Text.NoWrap
        visible: !control.length && !control.preeditText
            && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: InputBorder {
        inputEnabled: control.enabled
    }
}
