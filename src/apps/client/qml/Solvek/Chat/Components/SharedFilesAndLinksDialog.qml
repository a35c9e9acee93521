pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Conversations
import Solvek.Core

// The files and the links sent in one chat, each tab paged from the service and searched by
// the one search field. Closing it returns to the first tab and clears the search.
Popup {
    id: dialog

    // The chat whose files and links are shown.
    property string accountId
    readonly property alias filesModel: files
    readonly property alias linksModel: links
    property alias currentTab: tabs.currentIndex

    objectName: "sharedFilesDialog"
    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Theme.scale(464)
    height: Theme.scale(512)
    padding: 0

    onAccountIdChanged: {
        files.setConversation(dialog.accountId)
        links.setConversation(dialog.accountId)
    }
    onAboutToShow: {
        filesView.positionViewAtBeginning()
        linksView.positionViewAtBeginning()
        searchField.forceActiveFocus()
    }
    onClosed: {
        tabs.currentIndex = 0
        searchField.text = ""
    }

    MessageSearcher {
        id: filesSearcher
    }

    MessageSearcher {
        id: linksSearcher
    }

    SharedFilesModel {
        id: files

        messageSearcher: filesSearcher
    }

    SharedLinksModel {
        id: links

        messageSearcher: linksSearcher
    }

    background: Rectangle {
        color: Theme.colors.primarySurface
        radius: Theme.largeRadius
        border.color: Theme.colors.elevatedPopupBorder
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.scale(112)
            Layout.leftMargin: Theme.largeSpacing
            Layout.rightMargin: Theme.spacing
            spacing: Theme.smallSpacing

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sharedDialogTitle"
                    Layout.fillWidth: true
                    text: qsTr("Общие файлы и ссылки")
                    font.bold: true
                    color: Theme.colors.text
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                IconButton {
                    objectName: "sharedDialogClose"
                    name: "icons/clear"
                    toolTip: qsTr("Закрыть общие файлы и ссылки")
                    Accessible.name: toolTip
                    onClicked: dialog.close()
                }
            }

            TextField {
                id: searchField

                objectName: "sharedSearch"
                Layout.fillWidth: true
                Layout.rightMargin: Theme.spacing
                placeholderText: qsTr("Поиск")
                Accessible.name: placeholderText
                onTextChanged: {
                    files.setFilter(searchField.text.trim())
                    links.setFilter(searchField.text.trim())
                }
            }
        }

        TabBar {
            id: tabs

            Layout.fillWidth: true

            TabButton {
                objectName: "sharedFilesTab"
                text: qsTr("Файлы")
                Accessible.name: text
            }
            TabButton {
                objectName: "sharedLinksTab"
                text: qsTr("Ссылки")
                Accessible.name: text
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            Item {
                SharedFilesAndLinksView {
                    id: filesView

                    objectName: "sharedFilesList"
                    anchors.fill: parent
                    visible: files.count > 0
                    model: files
                    Accessible.name: qsTr("Файлы")
                    delegate: SharedFilesDelegate {
                        width: filesView.width
                        onHandleItem: index => files.handleItem(index)
                        onHoverChanged: index => filesView.currentIndex = index
                    }
                }

                SharedFilesAndLinksEmptyItem {
                    objectName: "sharedFilesEmpty"
                    anchors.fill: parent
                    visible: files.count === 0 && !files.nothingFound && !files.busy
                    source: Config.path.image("chat/icon-files-empty.svg")
                    headerText: qsTr("Нет файлов")
                    text: qsTr("В этот чат пока не отправили<br> ни одного файла")
                }

                NothingFoundLabel {
                    anchors.fill: parent
                    visible: files.nothingFound && !files.busy
                }

                BusyIndicator {
                    anchors.centerIn: parent
                    running: files.busy && files.count === 0
                    visible: running
                }
            }

            Item {
                SharedFilesAndLinksView {
                    id: linksView

                    objectName: "sharedLinksList"
                    anchors.fill: parent
                    visible: links.count > 0
                    model: links
                    Accessible.name: qsTr("Ссылки")
                    delegate: SharedLinksDelegate {
                        width: linksView.width
                        onHandleItem: index => links.handleItem(index)
                        onHoverChanged: index => linksView.currentIndex = index
                    }
                }

                SharedFilesAndLinksEmptyItem {
                    objectName: "sharedLinksEmpty"
                    anchors.fill: parent
                    visible: links.count === 0 && !links.nothingFound && !links.busy
                    source: Config.path.image("chat/icon-links-empty.svg")
                    headerText: qsTr("Нет ссылок")
                    text: qsTr("В этот чат пока не отправили<br> ни одной ссылки")
                }

                NothingFoundLabel {
                    anchors.fill: parent
                    visible: links.nothingFound && !links.busy
                }

                BusyIndicator {
                    anchors.centerIn: parent
                    running: links.busy && links.count === 0
                    visible: running
                }
            }
        }
    }
}
