pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Folders
import Solvek.Settings.Components

// "Папка": the name and the chats of one folder being composed, saved or deleted through the
// folder composer.
Item {
    id: page

    property FolderComposerVM composer: null
    // An existing folder is edited (it can be deleted); false for a new one.
    property bool editing: false
    readonly property bool hasErrors: false
    readonly property bool nameValid: page.validName(nameField.text)
    property bool showNameError: false

    // Back to the folder list.
    signal finished

    function back() {
    }

    function showErrorDialog() {
    }

    function addChats() {
        addDialog.open()
    }

    function validName(text: string): bool {
        const length = text.trim().length
        return length >= 3 && length <= 128
    }

    // The name as typed, then one request; the list changes when the service answers.
    function save() {
        if (!page.nameValid) {
            page.showNameError = true
            return
        }
        if (page.composer) {
            page.composer.folderName = nameField.text
            page.composer.Save()
        }
        page.finished()
    }

    function loadName() {
        nameField.text = page.composer && page.editing ? page.composer.folderName : ""
    }

    onComposerChanged: page.loadName()
    onEditingChanged: page.loadName()

    AddChatsDialog {
        id: addDialog

        objectName: "addChatsDialog"
        composer: page.composer
    }

    SettingsConfirmDialog {
        id: deleteDialog

        objectName: "deleteFolderDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        title: qsTr("Удалить папку?")
        text: qsTr("Папка будет удалена без возможности восстановления.")
        confirmText: qsTr("Удалить")
        onAccepted: {
            if (page.composer)
                page.composer.DeleteFolder()
            page.finished()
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
            spacing: Theme.spacing

            Item {
                Layout.preferredHeight: Theme.spacing
            }
            Label {
                text: qsTr("Название")
            }
            TextField {
                id: nameField

                objectName: "folderNameField"
                Layout.fillWidth: true
                placeholderText: qsTr("Название папки")
                Accessible.name: qsTr("Название")
                onTextChanged: {
                    if (page.nameValid)
                        page.showNameError = false
                }
            }
            Label {
                objectName: "folderNameError"
                visible: page.showNameError
                text: qsTr("Название должно содержать от 3 до 128 символов")
                color: Theme.colors.accentNegative
                font: Theme.fonts.description
            }
            Label {
                Layout.topMargin: Theme.largeSpacing
                text: qsTr("Чаты")
                font: Theme.fonts.title
            }
            Button {
                objectName: "addChatsButton"
                flat: true
                text: qsTr("Добавить")
                Accessible.name: text
                onClicked: page.addChats()
            }
            ListView {
                id: chats

                objectName: "folderChatsList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                model: page.composer ? page.composer.sortedChats : null
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Чаты")
                delegate: Item {
                    id: chatRow

                    required property string identifier
                    required property string topic
                    required property string initials
                    required property string avatarId
                    required property int status
                    required property int chatType

                    objectName: "folderChat_" + chatRow.topic
                    width: chats.width
                    height: 48
                    Accessible.role: Accessible.ListItem
                    Accessible.name: chatRow.topic

                    HoverHandler {
                        id: rowHover
                    }

                    RowLayout {
                        anchors.fill: parent
                        spacing: Theme.spacing

                        ChatAvatar {
                            avatarSize: 36
                            initials: chatRow.initials
                            avatarId: chatRow.avatarId
                            contactId: chatRow.identifier
                            status: chatRow.status
                            type: chatRow.chatType
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: chatRow.topic
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: chatRow.status === Utils.Online
                                text: qsTr("В сети")
                                font: Theme.fonts.description
                                color: Theme.colors.secondaryText
                            }
                        }
                        IconButton {
                            objectName: "removeFromFolder_" + chatRow.topic
                            opacity: rowHover.hovered ? 1 : 0
                            icon.name: "icons/clear"
                            toolTip: qsTr("Удалить из папки")
                            Accessible.name: toolTip
                            onClicked: page.composer.RemoveChat(chatRow.identifier)
                        }
                    }
                }
            }
            Button {
                id: deleteButton

                objectName: "deleteFolderButton"
                visible: page.editing
                flat: true
                text: qsTr("Удалить папку")
                Accessible.name: text
                onClicked: deleteDialog.open()
                contentItem: Label {
                    text: deleteButton.text
                    font: deleteButton.font
                    color: Theme.colors.accentNegative
                }
            }
            RowLayout {
                Layout.topMargin: Theme.largeSpacing
                spacing: Theme.spacing

                Button {
                    objectName: "saveFolderButton"
                    text: qsTr("Сохранить")
                    highlighted: true
                    Accessible.name: text
                    onClicked: page.save()
                }
                Button {
                    objectName: "cancelFolderButton"
                    text: qsTr("Отмена")
                    Accessible.name: text
                    onClicked: page.finished()
                }
            }
        }
    }
}
