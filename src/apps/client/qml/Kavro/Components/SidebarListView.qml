import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The list of a sidebar: scrolls, has an optional title and a button back to the top.
Item {
    id: root

    property alias view: list
    property alias model: list.model
    property alias delegate: list.delegate
    property alias currentIndex: list.currentIndex
    readonly property alias currentItem: list.currentItem
    readonly property alias count: list.count
    property string title
    property alias highlight: list.highlight

    implicitWidth: Theme.implicitViewWidth
    implicitHeight: Theme.implicitViewHeight

    ScrollView {
        anchors.fill: parent
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.minimumSize: 0.1

        BaseListView {
            id: list

            clip: true
            maximumFlickVelocity: Theme.maximumFlickVelocity
            flickDeceleration: 30000
            pixelAligned: true
            headerPositioning: ListView.OverlayHeader
            section.labelPositioning: ViewSection.InlineLabels
            header: root.title !== "" ? titleComponent : null
        }
    }

    Component {
        id: titleComponent

        ConversationSection {
            width: ListView.view ? ListView.view.width : implicitWidth
            // Reads an id of this file inside one of its components: right at run time, though Qt 6.4's qmllint cannot follow it.
            text: root.title // qmllint disable unqualified
            z: 2
        }
    }

    ReturnButton {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.largeSpacing
        up: true
        active: list.contentY - list.originY > Theme.implicitDelegateHeight
        onClicked: list.positionViewAtBeginning()
    }
}
