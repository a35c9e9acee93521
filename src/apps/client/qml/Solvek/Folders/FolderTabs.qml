pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavro.Components
import Kavro.Theme
import Solvek.Folders

// The folder tabs above the chat list: one tab per row of `folders` (the "All" folder
// first), each with its unread badge but the All tab. Clicking a tab selects it.
Item {
    id: root

    // ChatsFoldersVM.folders: rows whose role "item" is a folder.
    property ReactiveListViewModel folders: null
    property int currentIndex: 0
    readonly property bool scrollable: flick.contentWidth > flick.width

    signal tabClicked(int index)

    implicitHeight: bar.implicitHeight
    objectName: "folderTabs"
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Папки")

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.rightMargin: root.scrollable ? scrollButton.width : 0
        contentWidth: bar.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        TabBar {
            id: bar

            height: parent.height
            currentIndex: root.currentIndex

            Repeater {
                model: root.folders

                TabButton {
                    id: tabButton

                    required property int index
                    required property var model
                    // The folder list's role "item".
                    readonly property Folder folder: tabButton.model.item
                    readonly property int unread: tabButton.folder ? tabButton.folder.unreadCount : 0
                    readonly property bool isAll: !tabButton.folder
                                                  || tabButton.folder.folderUuid === ""

                    objectName: "folderTab_" + tabButton.index
                    width: implicitWidth
                    text: tabButton.folder ? tabButton.folder.folderName : ""
                    Accessible.name: tabButton.isAll || tabButton.unread <= 0
                                     ? tabButton.text : tabButton.text + " " + tabButton.unread
                    checked: root.currentIndex === tabButton.index
                    onClicked: root.tabClicked(tabButton.index)
                    contentItem: Row {
                        spacing: Theme.smallSpacing

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tabButton.text
                            textFormat: Text.PlainText
                            font.bold: tabButton.checked
                        }
                        Badge {
                            objectName: "folderBadge_" + tabButton.index
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !tabButton.isAll && tabButton.unread > 0
                            text: String(tabButton.unread)
                            textColor: "white"
                        }
                    }
                }
            }
        }

        NumberAnimation {
            id: scrollAnimation

            target: flick
            property: "contentX"
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    IconButton {
        id: scrollButton

        readonly property real lastX: Math.max(0, flick.contentWidth - flick.width)
        readonly property bool atEnd: flick.contentX >= lastX - 1

        objectName: "folderTabsScroll"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        // Whenever tabs are out of sight: forward a view's width at a time, back from the end.
        visible: root.scrollable
        icon.name: atEnd ? "icons/arrow-left" : "icons/arrow-right"
        toolTip: atEnd ? qsTr("Назад") : qsTr("Вперёд")
        Accessible.name: toolTip
        onClicked: {
            scrollAnimation.to = atEnd ? 0 : Math.min(lastX, flick.contentX + flick.width * 0.8)
            scrollAnimation.restart()
        }
    }
}
