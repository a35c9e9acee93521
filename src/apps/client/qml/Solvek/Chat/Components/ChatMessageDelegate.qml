pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavro.Theme

// A text message (a chat message or an SMS): its text, with links that go to the list.
BaseMessageDelegate {
    id: root

    menuLink: textItem.hoveredLink
    copyAllowed: true
    accessibleText: textItem.getText(0, textItem.length)
    onPooled: textItem.reset()

    MessageText {
        id: textItem

        objectName: "messageText_" + root.identifier
        Layout.fillWidth: true
        Layout.preferredWidth: Math.min(implicitWidth, Theme.maxBubbleWidth)
        // Words parted by single spaces, no markup and no entity: drawn the same as plain
        // text, without parsing it as a document.
        rich: !/^[^<&\s]+(?: [^<&\s]+)*$/.test(root.text)
        text: root.text
        onLinkClicked: link => root.requestOpenLink(link)
    }
}
