import QtQuick
import QtQuick.Templates as T
import Kavro.Theme

T.Label {
    font: Theme.fonts.text
    color: Theme.colors.text
    linkColor: Theme.colors.accent
}
