import QtQuick
import QtQuick.Controls
import Kavro.Theme

Label {
    font: Theme.fonts.description
    color: Theme.colors.accentNegative
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
}
