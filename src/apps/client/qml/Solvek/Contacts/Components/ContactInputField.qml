import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A field of the contact form, named by its placeholder; it refuses input past its length.
TextField {
    maximumLength: 255
    font: Theme.fonts.text
    selectByMouse: true
    Accessible.name: placeholderText
}
