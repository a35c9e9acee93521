import QtQuick
import Kavro.Theme

// A message's text. Rich text only when the model made it (escaped text with anchors and
// formatting); links go back to the model, which opens only web and mail links.
TextEdit {
    id: root

    property bool rich: true

    signal linkClicked(string link)

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: root.rich ? TextEdit.RichText : TextEdit.PlainText
    color: Theme.colors.text
    font: Theme.fonts.text
    onLinkActivated: link => root.linkClicked(link)

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
