import QtQuick
import Kavro.Theme

Text {
    elide: Text.ElideRight
    wrapMode: Text.WordWrap
    color: Theme.colors.helperText
}
