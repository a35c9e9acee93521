import QtQuick
import Kavro.Theme

// A counter pill: a disc for short texts, wider for longer ones.
Rectangle {
    id: badge

    property alias text: label.text
    property alias textColor: label.color
    property int padding: Theme.smallSpacing

    // Implicit, so that a layout gives a long count ("3401") its whole width.
    implicitHeight: 20
    implicitWidth: Math.max(implicitHeight, label.implicitWidth + 2 * padding)
    radius: height / 2
    color: Theme.colors.accentNegative

    Text {
        id: label

        anchors.centerIn: parent
        color: "white"
        font: Theme.fonts.verySmallMediumText
        textFormat: Text.PlainText
    }
}
