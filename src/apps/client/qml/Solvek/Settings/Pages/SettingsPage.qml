import QtQuick
import QtQuick.Layouts
import Kavro.Components
import Kavro.Glue
import Kavro.Theme
import Kavro.Utils
import Solvek.Folders
import Solvek.MainWindow
import Solvek.Settings
import Solvek.Settings.Components

// The Settings tab: the choosers at the left, the open page at the right. A page holding
// invalid input keeps the user on it until the input is corrected or rolled back.
SidebarPage {
    id: tab

    readonly property SettingsHandler handler: ownHandler
    // The window's update state, for the About page.
    property Updater updater: null
    // Follows the handler; a stand-in window may set it.
    property bool signedIn: tab.handler.initialized
    readonly property bool chatsShown: tab.signedIn && MainWindowHandler.chatAvailable
    // Each page offers hasErrors, showErrorDialog() and back(). No "??" here: the compiled
    // binding of this Qt reads an object from the list as undefined there, and gave null.
    readonly property var currentPage: pages.currentIndex >= 0
                                       && pages.currentIndex < pages.children.length
                                       ? pages.children[pages.currentIndex] : null

    // The user's choice of a page: refused while the open page holds invalid input.
    function choose(tabValue, title, eventName) {
        const current = tab.currentPage
        if (current && current.hasErrors) {
            current.showErrorDialog()
            return
        }
        if (current)
            current.back()
        tab.handler.openedTab = tabValue
        Tracker.sendEvent(eventName)
    }

    // The open page's name above it.
    function titleOf(value: int): string {
        switch (value) {
        case SettingsTab.Profile: return qsTr("Профиль")
        case SettingsTab.Sip: return qsTr("Настройки телефонии")
        case SettingsTab.DataControl: return qsTr("Личные данные")
        case SettingsTab.Calls: return qsTr("Звонки")
        case SettingsTab.Chats: return qsTr("Чаты")
        case SettingsTab.Notifications: return qsTr("Уведомления")
        case SettingsTab.Video: return qsTr("Видео")
        case SettingsTab.Sound: return qsTr("Звук")
        case SettingsTab.Devices: return qsTr("Устройства")
        case SettingsTab.Network: return qsTr("Сетевое подключение")
        case SettingsTab.Help: return qsTr("Поддержка")
        case SettingsTab.Support: return qsTr("Справка")
        case SettingsTab.About: return qsTr("О приложении")
        case SettingsTab.ChatsFoldersSettings: return qsTr("Группировка чатов")
        case SettingsTab.FolderEditing: return qsTr("Папка")
        default: return qsTr("Основные")
        }
    }

    title: tab.signedIn ? qsTr("Настройки") : qsTr("Назад")
    subtitle: tab.titleOf(tab.handler.openedTab)
    sidebarBackButtonVisible: !tab.signedIn
    splitterPosition: WindowSettings.SettingsSplitter > 0 ? WindowSettings.SettingsSplitter
                                                          : Theme.sidebarWidth
    Accessible.name: qsTr("Настройки")
    onBackSidebarClicked: MainWindowHandler.closeTab()
    onSplitterMoved: position => WindowSettings.setSplitterPositionDelayed(
        Settings.MainWindowTab_Settings, position)
    Component.onCompleted: tab.handler.initialize()

    SettingsHandler {
        id: ownHandler
    }

    Connections {
        target: MainWindowHandler

        function onSettingsLeaveRefused() {
            if (tab.currentPage)
                tab.currentPage.showErrorDialog()
        }
    }

    // What other parts of the window ask of the tab: a page, a problem report, a ticket.
    function openPage(page: int) {
        tab.handler.openedTab = page
    }

    function reportProblem() {
        tab.handler.openedTab = SettingsTab.Support
        supportPage.reportProblem()
    }

    // The glue has already opened the tickets page.
    function openTicket(ticketId: string, number: string) {
        ticketsPage.openTicket(ticketId, number)
    }

    Connections {
        target: UiGlue

        function onSettingsTabPageOpened(page: int) {
            tab.openPage(page)
        }

        function onReportActivated() {
            tab.reportProblem()
        }

        function onOpenBpmTicketRequested(ticketId: string, number: string) {
            tab.openTicket(ticketId, number)
        }
    }

    // Chats going away while one of their pages is open returns to General.
    onChatsShownChanged: {
        const opened = tab.handler.openedTab
        if (!tab.chatsShown && (opened === SettingsTab.Chats
                                || opened === SettingsTab.ChatsFoldersSettings
                                || opened === SettingsTab.FolderEditing)) {
            tab.handler.openedTab = SettingsTab.General
        }
    }

    sidebarContentItem: SettingsChooserList {
        objectName: "settingsChoosers"
        anchors.fill: parent
        handler: tab.handler
        signedIn: tab.signedIn
        chatsShown: tab.chatsShown
        ticketsShown: tab.signedIn && supportPage.showBpm
        profileName: profilePage.profileName
        sipAccount: profilePage.sipAccount
        deviceCount: devicesPage.deviceCount
        openTicketsCount: ticketsPage.openTicketsCount
        onChosen: (tabValue, title, eventName) => tab.choose(tabValue, title, eventName)
    }

    // The pages in the order of the settings tabs' numbers.
    StackLayout {
        id: pages

        objectName: "settingsPages"
        anchors.fill: parent
        currentIndex: tab.handler.openedTabIndex

        ProfileSettingsPage {
            id: profilePage

            objectName: "profileSettingsPage"
            signedIn: tab.signedIn
        }
        SipSettingsPage {
            objectName: "sipSettingsPage"
            signedIn: tab.signedIn
        }
        GeneralSettingsPage {
            objectName: "generalSettingsPage"
            signedIn: tab.signedIn
        }
        DataControlSettingsPage {
            objectName: "dataControlSettingsPage"
            signedIn: tab.signedIn
        }
        CallsSettingsPage {
            objectName: "callsSettingsPage"
            signedIn: tab.signedIn
            current: pages.currentIndex === SettingsTab.Calls
        }
        ChatSettingsPage {
            objectName: "chatSettingsPage"
            signedIn: tab.signedIn
        }
        NotificationsSettingsPage {
            objectName: "notificationsSettingsPage"
            signedIn: tab.signedIn
            current: pages.currentIndex === SettingsTab.Notifications
        }
        VideoSettingsPage {
            objectName: "videoSettingsPage"
        }
        SoundSettingsPage {
            objectName: "soundSettingsPage"
            signedIn: tab.signedIn
        }
        DevicesSettingsPage {
            id: devicesPage

            objectName: "devicesSettingsPage"
            signedIn: tab.signedIn
        }
        NetworkSettingsPage {
            objectName: "networkSettingsPage"
            signedIn: tab.signedIn
            current: pages.currentIndex === SettingsTab.Network
        }
        SupportTicketsSettingsPage {
            id: ticketsPage

            objectName: "supportTicketsSettingsPage"
            signedIn: tab.signedIn
        }
        SupportSettingsPage {
            id: supportPage

            objectName: "supportSettingsPage"
            signedIn: tab.signedIn
            onGoToSound: tab.handler.openedTab = SettingsTab.Sound
            onGoToSip: tab.handler.openedTab = SettingsTab.Calls
            onGoToHelp: tab.handler.openedTab = SettingsTab.Help
            // The ticket page goes away with the account's right to it.
            onCloseBpmIfNeeded: {
                if (tab.handler.openedTab === SettingsTab.Help) {
                    ticketsPage.back()
                    tab.handler.openedTab = SettingsTab.General
                }
            }
        }
        AboutSettingsPage {
            objectName: "aboutSettingsPage"
            updater: tab.updater
        }
        // The folder pages reach the tab by its id from their loaders.
        // qmllint disable unqualified
        Item {
            objectName: "foldersSettingsCard"
            readonly property bool hasErrors: false

            function back() {
            }

            function showErrorDialog() {
            }

            Loader {
                anchors.fill: parent
                active: tab.handler.openedTab === SettingsTab.ChatsFoldersSettings
                sourceComponent: FoldersSettingsPage {
                    objectName: "foldersSettingsPage"
                    viewModel: tab.foldersViewModel
                    onEditFolder: folder => tab.openFolder(folder)
                    onCreateFolder: tab.openFolder(null)
                }
            }
        }
        Item {
            objectName: "folderEditingCard"
            readonly property bool hasErrors: false

            function back() {
            }

            function showErrorDialog() {
            }

            Loader {
                anchors.fill: parent
                active: tab.handler.openedTab === SettingsTab.FolderEditing
                sourceComponent: FolderEditingPage {
                    objectName: "folderEditingPage"
                    composer: tab.folderComposer
                    editing: tab.selectedFolder !== null
                    onFinished: tab.handler.openedTab = SettingsTab.ChatsFoldersSettings
                }
            }
        }
        // qmllint enable unqualified
    }

    // The folder settings' view model lives while one of the two folder pages is open; the
    // order dragged there is sent once when the user leaves them.
    property FoldersSettingsVM foldersViewModel: null
    property Folder selectedFolder: null
    property FolderComposerVM folderComposer: null
    readonly property bool foldersOpen: tab.visible
        && (tab.handler.openedTab === SettingsTab.ChatsFoldersSettings
            || tab.handler.openedTab === SettingsTab.FolderEditing)

    function openFolder(folder: Folder) {
        if (!tab.foldersViewModel)
            return
        tab.selectedFolder = folder
        tab.folderComposer = folder ? tab.foldersViewModel.MakeFolderEditor(folder)
                                    : tab.foldersViewModel.MakeFolderCreator()
        tab.handler.openedTab = SettingsTab.FolderEditing
    }

    onFoldersOpenChanged: {
        if (tab.foldersOpen) {
            if (!tab.foldersViewModel)
                tab.foldersViewModel = FoldersSettingsVMFactory.Make()
            return
        }
        if (tab.foldersViewModel)
            tab.foldersViewModel.ReorderFolders()
        tab.foldersViewModel = null
        tab.selectedFolder = null
        tab.folderComposer = null
    }
}
