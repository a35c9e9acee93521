pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// The comment sent with a file, a picture or a voice message: its rich text is made only
// when there is one.
OptionalItem {
    id: holder

    required property BaseMessageDelegate row

    Layout.fillWidth: true

    Connections {
        target: holder.row

        function onPooled() {
            const comment = holder.item as MessageText
            if (comment)
                comment.reset()
        }
    }

    Repeater {
        model: (holder.row.model.commentText || "") !== "" ? 1 : 0
        onItemAdded: (index, item) => holder.item = item
        onItemRemoved: holder.item = null

        delegate: MessageText {
            id: comment

            width: holder.width
            text: holder.row.model.commentText || ""
            onLinkClicked: link => holder.row.requestOpenLink(link)
            onHoveredLinkChanged: holder.row.menuLink = comment.hoveredLink
        }
    }
}
