import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A field of the contact form, named by its placeholder; it refuses input past its length.
TextField {
    id: field

    // Set while the form fills the field in, so the typing rules of the rows stay quiet.
    property bool filling: false

    signal typed

    maximumLength: 255
    font: Theme.fonts.text
    selectByMouse: true
    Accessible.name: placeholderText
    onTextEdited: typed()
}
