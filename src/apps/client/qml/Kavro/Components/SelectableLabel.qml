import QtQuick
import Kavro.Theme

// Read-only text that can be selected and copied.
TextEdit {
    id: label

    readOnly: true
    wrapMode: TextEdit.Wrap
    font: Theme.fonts.inputControl
    color: Theme.colors.text
    selectByMouse: true
    selectionColor: Theme.colors.accentPress
    selectedTextColor: Theme.colors.white

    ContextMenu {
        control: label
    }
}
