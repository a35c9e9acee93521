pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Solvek.Folders
import Solvek.Settings
import Solvek.Settings.Components

// "Группировка чатов": the switch of the folder tabs, the folders in their order (dragged by
// their handles), the entry that creates a folder and the hint. A thin view over the folder
// settings view model.
Item {
    id: page

    // Null shows no folders.
    property FoldersSettingsVM viewModel: null
    readonly property bool hasErrors: false
    readonly property bool foldersEnabled: ProfileSettings.FoldersEnabled
    // The row being dragged, -1 without one.
    property int dragRow: -1

    signal editFolder(Folder folder)
    signal createFolder

    function back() {
    }

    function showErrorDialog() {
    }

    // Moves the dragged row onto the row under y (list coordinates); above the first row
    // moves it to the top.
    function dragTo(y: real) {
        if (page.dragRow < 0 || !page.viewModel)
            return
        let target = y < 0 ? 0 : folderList.indexAt(10, y)
        if (target < 0 || target === page.dragRow)
            return
        page.viewModel.Move(page.dragRow, target)
        page.dragRow = target
    }

    function requestCreation() {
        if (page.viewModel && page.viewModel.isFoldersLimitExceeded)
            limitDialog.open()
        else
            page.createFolder()
    }

    SettingsConfirmDialog {
        id: limitDialog

        objectName: "folderLimitDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        text: qsTr("Нельзя добавить папку, превышен лимит количества папок")
        confirmText: qsTr("Ок")
        footer: RowLayout {
            layoutDirection: Qt.RightToLeft

            Button {
                objectName: "folderLimitDialogOk"
                text: qsTr("Ок")
                highlighted: true
                Accessible.name: text
                onClicked: limitDialog.accept()
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth - 2 * Theme.largeSpacing
            x: Theme.largeSpacing
            spacing: Theme.largeSpacing

            Item {
                Layout.preferredHeight: Theme.spacing
            }
            SettingsSwitch {
                switchObjectName: "foldersEnabledSwitch"
                text: qsTr("Группировать чаты")
                description: qsTr("Включите настройку чтобы сгруппировать чаты по папкам и переключайтесь между ними в списке.")
                checked: page.foldersEnabled
                onToggled: on => ProfileSettings.FoldersEnabled = on
            }
            Label {
                visible: page.foldersEnabled
                text: qsTr("Папки")
                font: Theme.fonts.title
            }
            ListView {
                id: folderList

                objectName: "folderSettingsList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                visible: page.foldersEnabled
                interactive: false
                model: page.viewModel ? page.viewModel.folders : null
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Папки")
                header: Item {
                    // Dropping here puts the dragged folder first.
                    height: 12
                    width: folderList.width
                }
                move: Transition {
                    NumberAnimation {
                        properties: "y"
                        duration: 200
                        easing.type: Easing.OutQuad
                    }
                }
                moveDisplaced: Transition {
                    NumberAnimation {
                        properties: "y"
                        duration: 150
                        easing.type: Easing.OutQuad
                    }
                }
                delegate: Rectangle {
                    id: row

                    required property int index
                    required property Folder item
                    readonly property Folder folder: row.item
                    readonly property string name: row.folder ? row.folder.folderName : ""
                    readonly property int chats: row.folder ? row.folder.chatsCount : 0

                    objectName: "folderRow_" + row.name
                    width: folderList.width
                    height: 48
                    color: page.dragRow === row.index || hover.hovered
                           ? Theme.colors.listItemHover : "transparent"
                    radius: Theme.radius
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.name

                    HoverHandler {
                        id: hover
                    }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.smallSpacing
                        anchors.rightMargin: Theme.smallSpacing
                        spacing: Theme.spacing

                        Icon {
                            id: handle

                            objectName: "folderDragHandle_" + row.name
                            name: "icons/folder-list-item"
                            Accessible.role: Accessible.Button
                            Accessible.name: qsTr("Переместить папку %1").arg(row.name)

                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -4
                                cursorShape: Qt.SizeVerCursor
                                preventStealing: true
                                onPressed: page.dragRow = row.index
                                onPositionChanged: mouse => {
                                    const at = mapToItem(folderList.contentItem, mouse.x, mouse.y)
                                    page.dragTo(at.y)
                                }
                                onReleased: page.dragRow = -1
                                onCanceled: page.dragRow = -1
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "folderChatsCount_" + row.name
                            visible: row.chats !== 0
                            text: String(row.chats)
                            color: Theme.colors.secondaryText
                        }
                        IconButton {
                            objectName: "folderOpenButton_" + row.name
                            visible: row.folder ? !row.folder.isPredeclareFolder : false
                            icon.name: "icons/arrow-right"
                            toolTip: qsTr("Изменить папку %1").arg(row.name)
                            Accessible.name: toolTip
                            onClicked: page.editFolder(row.folder)
                        }
                    }
                }
            }
            Button {
                objectName: "createFolderButton"
                visible: page.foldersEnabled
                flat: true
                text: qsTr("Создать новую папку")
                Accessible.name: text
                onClicked: page.requestCreation()
            }
            Label {
                Layout.fillWidth: true
                visible: page.foldersEnabled
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font: Theme.fonts.description
                color: Theme.colors.secondaryText
                text: qsTr("Создавайте различные папки для ваших чатов и сортируйте в нужном порядке.\nУдаление по правому клику.")
            }
        }
    }
}
