import QtQuick
import Kavro.Theme

Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    wrapMode: Text.WordWrap
    color: Theme.colors.helperText
}
