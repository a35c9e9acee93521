import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The list of one tab of the shared files and links, grouped by month; the hovered row is
// the highlighted one.
ListView {
    id: view

    clip: true
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List
    ScrollBar.vertical: ScrollBar {
        minimumSize: 0.15
    }

    section.property: "section"
    section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
    section.delegate: Rectangle {
        id: sectionLabel

        required property string section

        width: ListView.view ? ListView.view.width : 0
        height: Theme.scale(32)
        color: Theme.colors.primarySurface

        Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Theme.largeSpacing
            text: sectionLabel.section
            font: Theme.fonts.smallText
            color: Theme.colors.darkGrey
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.colors.sectionSeparator
        }
    }
}
