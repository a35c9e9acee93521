import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A small caption above a group of the rule card's fields.
Label {
    font: Theme.fonts.smallText
    color: Theme.colors.secondaryText
}
