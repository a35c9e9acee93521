import QtQuick
import Kavro.Theme

// A message's text. Rich text only when the model made it (escaped text with anchors and
// formatting); links go back to the model, which opens only web and mail links. A long text
// shows its start until the reader asks for the rest: laying out a peer's whole text at once
// would hold the window.
Item {
    id: root

    property bool rich: true
    property string text
    // Characters shown before "show more".
    property int collapsedLength: 2000
    property bool expanded: false
    readonly property bool collapsed: !expanded && text.length > collapsedLength
    readonly property alias hoveredLink: edit.hoveredLink
    readonly property alias length: edit.length

    signal linkClicked(string link)

    function getText(start: int, end: int): string {
        return edit.getText(start, end)
    }

    // Shown again from its start and unselected (the row shows another message now).
    function reset() {
        root.expanded = false
        edit.deselect()
    }

    // The text's start, never cut inside a tag, an entity or a surrogate pair.
    function head(text: string, size: int): string {
        let cut = size
        const code = text.charCodeAt(cut - 1)
        if (code >= 0xd800 && code <= 0xdbff)
            --cut
        if (root.rich) {
            const tag = text.lastIndexOf("<", cut - 1)
            if (tag > text.lastIndexOf(">", cut - 1))
                cut = tag
            const entity = text.lastIndexOf("&", cut - 1)
            if (entity > text.lastIndexOf(";", cut - 1))
                cut = entity
        }
        return text.substring(0, cut) + "…"
    }

    implicitWidth: Math.max(edit.implicitWidth, more.visible ? more.implicitWidth : 0)
    implicitHeight: edit.implicitHeight + (more.visible ? more.implicitHeight : 0)

    onTextChanged: expanded = false

    TextEdit {
        id: edit

        width: root.width
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: root.rich ? TextEdit.RichText : TextEdit.PlainText
        text: root.collapsed ? root.head(root.text, root.collapsedLength) : root.text
        color: Theme.colors.text
        font: Theme.fonts.text
        onLinkActivated: link => root.linkClicked(link)

        HoverHandler {
            cursorShape: edit.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }

    Text {
        id: more

        objectName: "messageShowMore"
        anchors.top: edit.bottom
        visible: root.collapsed
        text: qsTr("Показать полностью")
        textFormat: Text.PlainText
        color: Theme.colors.accent
        font: Theme.fonts.text
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: root.expanded = true

        TapHandler {
            onTapped: root.expanded = true
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
