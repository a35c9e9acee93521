import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.Label {
    // Remote names and titles must never load images or links: markup only where asked for.
    textFormat: Text.PlainText
    font: Theme.fonts.text
    color: Theme.colors.text
    linkColor: Theme.colors.accent
}
