import QtQuick
import QtQuick.Controls
import Kavro.Theme

Label {
    color: Theme.colors.darkGrey
    font: Theme.fonts.smallText
    wrapMode: Text.WordWrap
}
