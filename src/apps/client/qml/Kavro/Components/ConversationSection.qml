import QtQuick
import QtQuick.Controls
import Kavro.Theme

Label {
    font: Theme.fonts.smallText
    leftPadding: Theme.largeSpacing
    topPadding: 14
    bottomPadding: 7
    color: Theme.colors.darkGrey
    textFormat: Text.PlainText
    elide: Text.ElideRight

    background: Rectangle {
        color: Theme.colors.listSectionSurface
    }
}
