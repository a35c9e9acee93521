import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A labelled button of the call card; screen readers read its label.
Button {
    id: control

    property color tint: Theme.colors.accent

    Accessible.name: control.text
    font: Theme.fonts.smallText
    palette.button: control.tint
}
