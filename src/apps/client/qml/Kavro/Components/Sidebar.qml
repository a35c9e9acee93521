import QtQuick
import QtQuick.Controls
import Kavro.Theme

// The left column of a page: a header and the content below it.
Pane {
    id: sidebar

    default property alias content: body.data
    property string title
    property bool beta: false
    property Menu menu
    property alias toolButtons: header.toolButtons
    property int sidebarLeftMargin: 0
    property bool bottomLineVisible: true
    property bool backVisible: false

    signal back

    width: Theme.sidebarWidth
    padding: 0

    background: Rectangle {
        color: Theme.colors.listSurface
    }

    SidebarHeader {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        text: sidebar.title
        beta: sidebar.beta
        menu: sidebar.menu
        leftMarginWidth: sidebar.sidebarLeftMargin
        backVisible: sidebar.backVisible
        onBack: sidebar.back()

        Line {
            position: Qt.BottomEdge
            visible: sidebar.bottomLineVisible
        }
    }

    Item {
        id: body

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
