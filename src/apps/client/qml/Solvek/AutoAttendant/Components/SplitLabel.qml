import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Theme

// A full-width band with a small bold caption between separator lines.
ColumnLayout {
    id: band

    property string text

    spacing: Theme.smallSpacing

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.borderWidth
        color: Theme.colors.sectionSeparator
    }
    Label {
        text: band.text
        font: Theme.fonts.smallBoldText
        color: Theme.colors.secondaryText
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.borderWidth
        color: Theme.colors.sectionSeparator
    }
}
