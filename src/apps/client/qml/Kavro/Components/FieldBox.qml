import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A titled group of form fields; "(optional)" beside the title when it may stay empty.
GroupBox {
    id: box

    property bool optional: false

    padding: 0
    topPadding: implicitLabelHeight + Theme.spacing
    background: null

    label: Row {
        spacing: Theme.smallSpacing

        Label {
            text: box.title
            font: Theme.fonts.control
            color: Theme.colors.text
            elide: Text.ElideRight
        }

        Label {
            visible: box.optional
            text: qsTr("(опционально)")
            font: Theme.fonts.control
            color: Theme.colors.darkGrey
        }
    }
}
