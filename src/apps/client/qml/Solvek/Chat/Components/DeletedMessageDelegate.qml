pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavro.Theme

// A deleted message: the list's note in place of its words; no menu, no selection.
BaseMessageDelegate {
    id: root

    menuAllowed: false
    selectable: false
    linkPreviewShown: false

    Text {
        objectName: "deletedText_" + root.identifier
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.text
        color: Theme.colors.secondaryText
    }
}
