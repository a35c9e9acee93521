import QtQuick
import Kavro.Theme
import Kavro.Style as Style

// The text area inside Editor: a TextEdit with a placeholder and a background item.
TextEdit {
    id: area

    property string placeholderText
    property color placeholderTextColor: Theme.colors.helperText
    property Item background: Item {
        implicitWidth: Theme.implicitFieldWidth
        implicitHeight: Theme.implicitFieldHeight
    }
    readonly property real preferredImplicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
        background ? background.implicitWidth : 0,
        placeholder.implicitWidth + leftPadding + rightPadding)
    readonly property real preferredImplicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
        background ? background.implicitHeight : 0,
        placeholder.implicitHeight + topPadding + bottomPadding)

    leftPadding: Theme.controlHorizontalPadding
    rightPadding: Theme.controlHorizontalPadding
    topPadding: Theme.textAreaVerticalPadding
    bottomPadding: Theme.textAreaVerticalPadding
    color: enabled ? Theme.colors.text : Theme.colors.disabledContent
    selectionColor: Theme.colors.accent
    selectedTextColor: Theme.colors.white
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    selectByKeyboard: true

    Style.PlaceholderText {
        id: placeholder

        x: area.leftPadding
        y: area.topPadding
        width: area.width - area.leftPadding - area.rightPadding
        text: area.placeholderText
        font: area.font
        color: area.placeholderTextColor
        opacity: area.enabled ? 1 : 0.5
        visible: !area.length && !area.preeditText
            && (!area.activeFocus || area.horizontalAlignment !== Qt.AlignHCenter)
    }
}
