import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kavro.Theme
import Solvek.Chat.Components
import Solvek.Conversations
import Solvek.Folders
import Solvek.Settings
import Solvek.Settings.Pages
import Demo.Folders

// The chat folders: "tabs" the folder tabs with badges above the chat list, "settings" the
// folder settings list, "editing" a folder's page and "add" its add-chats dialog. The pages work
// on Dana's folders on the simulated chat service.
Window {
    id: window

    property string scene: "tabs"

    width: window.scene === "tabs" ? 420 : 760
    height: window.scene === "tabs" ? 520 : 640
    color: Theme.colors.background

    // Dana's folders on the simulated chat service, and the editor of her folder "Работа".
    readonly property bool started: window.scene !== "tabs" && DemoFolders.start()
    // Her tabs, with four chats she has not read: two of "Работа", a person's and a group's.
    readonly property ReactiveListViewModel folders: window.scene === "tabs"
        && DemoFolders.receive(["c-sales", "c-team"], "u-archer")
        && DemoFolders.receive(["p-dana~king"], "u-king")
        && DemoFolders.receive(["c-support"], "u-king") ? DemoFolders.tabs() : null
    readonly property FoldersSettingsVM settingsModel: window.started ? DemoFolders.makeSettings()
                                                                      : null
    readonly property FolderComposerVM composer: window.settingsModel
        ? window.settingsModel.MakeFolderEditor(DemoFolders.folder("Работа")) : null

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
            model: ConversationListProxyModelBase {
                sourceModel: rows
            }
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
