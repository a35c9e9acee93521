import QtQuick
import QtQuick.Controls
import Kavro.Theme

// A hint followed by the current choice drawn as a link that opens the list.
ComboBox {
    id: control

    property string hint

    textRole: "text"
    font: Theme.fonts.smallText
    indicator: null
    background: null

    FontMetrics {
        id: metrics

        font: control.font
    }

    contentItem: Row {
        spacing: metrics.advanceWidth(" ")

        Hint {
            text: control.hint
            color: Theme.colors.text
        }

        Link {
            text: control.displayText.toLowerCase()
            font: control.font
            onClicked: control.popup.visible ? control.popup.close() : control.popup.open()
        }
    }
}
