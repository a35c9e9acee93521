import QtQuick
import QtQuick.Controls
import Kavro.Theme

Label {
    text: "beta"
    color: "white"
    font: Theme.fonts.extraSmallBoldText
    leftPadding: 6
    rightPadding: 6
    topPadding: 4
    bottomPadding: 4

    background: Rectangle {
        color: Theme.colors.accentWarning
        radius: 14
    }
}
