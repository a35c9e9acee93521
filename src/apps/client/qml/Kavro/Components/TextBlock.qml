import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A read-only, selectable block of text as high as its content.
TextArea {
    id: block

    property alias contextArea: menu.contextArea
    property bool contextAreaHoverEnabled: false

    readOnly: true
    padding: 0
    background: null
    implicitHeight: contentHeight
    font: Theme.fonts.text
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    selectByKeyboard: true

    ContextMenu {
        id: menu

        control: block
        hoverEnabled: block.contextAreaHoverEnabled
    }
}
