import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The section captions of the chat search. Qt 6.4 creates no section delegate that is bound
// to its file's context (pragma ComponentBehavior: Bound), so the view takes it from here.
QtObject {
    property Component delegate: Rectangle {
        id: sectionLabel

        required property string section

        objectName: "chatSearchSection"
        width: parent ? parent.width : 0
        height: caption.implicitHeight + 21
        color: Theme.colors.listSectionSurface

        Label {
            id: caption

            anchors.left: parent.left
            anchors.leftMargin: Theme.largeSpacing
            anchors.top: parent.top
            anchors.topMargin: 14
            text: sectionLabel.section
            font: Theme.fonts.smallText
            color: Theme.colors.darkGrey
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.borderWidth
            color: Theme.colors.sectionSeparator
        }
    }
}
