import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components
import Solvek.Folders
import Solvek.Settings
import Solvek.Settings.Pages

// The chat folders: "tabs" the folder tabs with badges above the chat list, "settings" the
// folder settings list, "editing" a folder's page and "add" its add-chats dialog.
Window {
    id: window

    property string scene: "tabs"

    width: window.scene === "tabs" ? 420 : 760
    height: window.scene === "tabs" ? 520 : 640
    color: Theme.colors.background

    component DemoFolder: QtObject {
        property string folderUuid: "f"
        property string folderName
        property int unreadCount: 0
        property int chatsCount: 0
        property bool isPredeclareFolder: true
    }

    property list<QtObject> folderObjects: [
        DemoFolder { folderUuid: ""; folderName: qsTr("Все"); unreadCount: 4 },
        DemoFolder { folderName: "Работа"; unreadCount: 2; chatsCount: 3
            isPredeclareFolder: false },
        DemoFolder { folderName: qsTr("Непрочитанные"); unreadCount: 4 },
        DemoFolder { folderName: qsTr("Закрепленные") },
        DemoFolder { folderName: qsTr("Личные"); unreadCount: 1 },
        DemoFolder { folderName: qsTr("Группы"); unreadCount: 3 },
        DemoFolder { folderName: qsTr("Каналы") }
    ]
    readonly property var folders: {
        const made = []
        for (let i = 0; i < window.folderObjects.length; ++i)
            made.push(window.folderObjects[i])
        return made
    }

    // The view models' members begin with capitals, which QML objects cannot declare.
    readonly property var settingsModel: ({
        folders: window.folders.slice(1),
        isFoldersLimitExceeded: false,
        Move: function(from, to) {}
    })
    readonly property var composer: ({
        folderName: "Работа",
        sortedChats: folderChats,
        availableChatsForSearch: offeredChats,
        AddChat: function(identifier) {},
        RemoveChat: function(identifier) {},
        Save: function() {},
        DeleteFolder: function() {}
    })

    ListModel {
        id: folderChats

        ListElement { identifier: "c-sales"; topic: "Отдел продаж"; initials: "ОП"
            avatarId: ""; status: 4; chatType: 1 }
        ListElement { identifier: "p-alice~bob"; topic: "Алиса Арчер"; initials: "АА"
            avatarId: ""; status: 0; chatType: 0 }
        ListElement { identifier: "c-team"; topic: "Проект"; initials: "П"
            avatarId: ""; status: 4; chatType: 1 }
    }

    ListModel {
        id: offeredChats

        ListElement { identifier: "p-carol~bob"; topic: "Кэрол Кинг"; initials: "КК"
            avatarId: ""; status: 3; chatType: 0; smsNumbers: ""
            contactNumber: "+7 495 123-45-67" }
        ListElement { identifier: "c-news"; topic: "Новости"; initials: "Н"
            avatarId: ""; status: 4; chatType: 2; smsNumbers: ""; contactNumber: "" }
        ListElement { identifier: "c-support"; topic: "Поддержка"; initials: "П"
            avatarId: ""; status: 4; chatType: 1; smsNumbers: ""; contactNumber: "" }
    }

    ListModel {
        id: rows

        ListElement {
            identifier: "c-team"; topic: "Проект"; lastMessage: "Созвон в 15:00"
            from: "Боб:"; date: "12:40"; section: 0; isPinned: false; unreadCount: 2
            chatType: 1; initials: "П"
        }
        ListElement {
            identifier: "c-sales"; topic: "Отдел продаж"; lastMessage: "Отчёт готов"
            from: "Кэрол:"; date: "11:05"; section: 0; isPinned: false; unreadCount: 0
            chatType: 1; initials: "ОП"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: window.scene === "tabs"
        spacing: 0

        FolderTabs {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            folders: window.folders
            currentIndex: 1
        }
        ChatList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: rows
            currentIndex: 0
        }
    }

    FoldersSettingsPage {
        anchors.fill: parent
        visible: window.scene === "settings"
        viewModel: window.settingsModel
    }

    Loader {
        anchors.fill: parent
        active: window.scene === "editing" || window.scene === "add"
        sourceComponent: FolderEditingPage {
            composer: window.composer
            editing: true
            Component.onCompleted: {
                if (window.scene === "add")
                    addChats()
            }
        }
    }
}
