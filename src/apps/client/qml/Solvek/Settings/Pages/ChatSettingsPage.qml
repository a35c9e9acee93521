import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavro.Theme
import Kavro.Utils
import Solvek.Settings
import Solvek.Settings.Components

// The Chats page: the sending key, where files go, images, link previews and marking
// everything seen.
Item {
    id: page

    readonly property ChatPageHandler handler: ownHandler
    property bool signedIn: false
    readonly property bool hasErrors: false

    function back() {
    }

    function showErrorDialog() {
    }

    onSignedInChanged: {
        if (page.signedIn)
            page.handler.refreshData()
    }

    ChatPageHandler {
        id: ownHandler
    }

    FolderDialog {
        id: folderDialog

        title: qsTr("Пожалуйста, выберите директорию")
        currentFolder: page.handler.downoloadFolderPath
        onAccepted: page.handler.downoloadFolderPath = folderDialog.selectedFolder
    }

    SettingsConfirmDialog {
        id: markDialog

        objectName: "markAllSeenDialog"
        parent: Overlay.overlay
        text: qsTr("Все чаты и звонки будут помечены как просмотренные.")
        onAccepted: page.handler.markAsRead()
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
            Label {
                text: qsTr("Отправка сообщений")
            }
            ComboBox {
                objectName: "sendingKeyCombo"
                Layout.fillWidth: true
                Layout.maximumWidth: Theme.implicitFieldWidth
                model: [qsTr("Клавиша Enter"), qsTr("Комбинация клавиш Ctrl+Enter")]
                currentIndex: page.handler.sendingType
                Accessible.name: qsTr("Отправка сообщений")
                onActivated: index => {
                    page.handler.sendingType = index === 1 ? ChatSendingType.CtrlPlusEnter
                                                           : ChatSendingType.Enter
                }
            }
            Label {
                text: qsTr("Файлы")
                font: Theme.fonts.title
            }
            Label {
                text: qsTr("Расположение загружаемых файлов")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing

                TextField {
                    objectName: "downloadFolderField"
                    Layout.fillWidth: true
                    readOnly: true
                    text: page.handler.downoloadFolderPathString
                    Accessible.name: qsTr("Расположение загружаемых файлов")
                }
                Button {
                    objectName: "changeFolderButton"
                    text: qsTr("Изменить...")
                    enabled: !page.handler.askForFolder
                    Accessible.name: text
                    onClicked: {
                        Tracker.sendEvent("change_download_location")
                        folderDialog.open()
                    }
                }
                Button {
                    objectName: "openFolderButton"
                    text: qsTr("Открыть")
                    enabled: !page.handler.askForFolder
                    Accessible.name: text
                    onClicked: {
                        Tracker.sendEvent("open_download_folder")
                        page.handler.openFolder()
                    }
                }
            }
            SettingsSwitch {
                switchObjectName: "askForFolderSwitch"
                text: qsTr("Запрашивать место для сохранения каждого файла перед загрузкой")
                checked: page.handler.askForFolder
                onToggled: on => {
                    page.handler.askForFolder = on
                    Tracker.sendEvent("prompt_file_save_location")
                }
            }
            SettingsSwitch {
                switchObjectName: "downloadImagesSwitch"
                text: qsTr("Автоматически скачивать изображения")
                checked: page.handler.automaticallyDownloadImages
                onToggled: on => {
                    page.handler.automaticallyDownloadImages = on
                    Tracker.sendEvent("auto_download_images")
                }
            }
            SettingsSwitch {
                switchObjectName: "linkPreviewsSwitch"
                text: qsTr("Показывать предпросмотр ссылок в сообщениях")
                checked: page.handler.linkPreviews
                onToggled: on => page.handler.linkPreviews = on
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Отметить все чаты и звонки просмотренными")
                }
                Button {
                    objectName: "markAllSeenButton"
                    text: qsTr("Отметить")
                    Accessible.name: qsTr("Отметить все чаты и звонки просмотренными")
                    onClicked: {
                        Tracker.sendEvent("mark_button")
                        markDialog.open()
                    }
                }
            }
        }
    }
}
