import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Solvek.Settings

// The settings sidebar's choosers, top to bottom; a chooser's click asks for its page.
Flickable {
    id: choosersView

    property SettingsHandler handler
    property bool signedIn: false
    property bool chatsShown: false
    // The account may write to the support desk.
    property bool ticketsShown: false
    // The signed-in person's name and SIP account, read by the profile's chooser.
    property string profileName
    property string sipAccount
    property int deviceCount: 0
    property int openTicketsCount: 0

    signal chosen(int tab, string title, string eventName)

    contentHeight: choosers.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: choosers

        width: parent.width
        spacing: 0

        Repeater {
            model: [
                { tab: SettingsTab.Profile, name: "settingsProfile",
                  text: choosersView.profileName !== "" ? choosersView.profileName : qsTr("Профиль"),
                  detail: choosersView.sipAccount, title: qsTr("Профиль"), event: "profile",
                  shown: choosersView.signedIn, accessibleName: qsTr("Профиль") },
                { tab: SettingsTab.Sip, name: "settingsSip", text: qsTr("Настройки телефонии"),
                  title: qsTr("Настройки телефонии"), event: "phone_settings",
                  shown: choosersView.signedIn },
                { tab: SettingsTab.General, name: "settingsGeneral", text: qsTr("Основные"),
                  title: qsTr("Основные"), event: "main_settings", shown: true },
                { tab: SettingsTab.DataControl, name: "settingsDataControl",
                  text: qsTr("Управление данными"), title: qsTr("Личные данные"),
                  event: "data_management", shown: choosersView.signedIn },
                { tab: SettingsTab.Calls, name: "settingsCalls", text: qsTr("Звонки"),
                  title: qsTr("Звонки"), event: "call_settings", shown: true },
                { tab: SettingsTab.Chats, name: "settingsChats", text: qsTr("Чаты"),
                  title: qsTr("Чаты"), event: "chat_settings", shown: choosersView.chatsShown },
                { tab: SettingsTab.ChatsFoldersSettings, name: "settingsChatFolders",
                  text: qsTr("Группировка чатов"), title: qsTr("Группировка чатов"),
                  event: "unknown_settings", shown: choosersView.chatsShown },
                { tab: SettingsTab.Notifications, name: "settingsNotifications",
                  text: qsTr("Уведомления"), title: qsTr("Уведомления"),
                  event: "notification_settings", shown: choosersView.signedIn },
                { tab: SettingsTab.Video, name: "settingsVideo", text: qsTr("Видео"),
                  title: qsTr("Видео"), event: "video_settings", shown: choosersView.signedIn },
                { tab: SettingsTab.Sound, name: "settingsSound", text: qsTr("Звук"),
                  title: qsTr("Звук"), event: "audio_settings", shown: choosersView.signedIn },
                { tab: SettingsTab.Devices, name: "settingsDevices", text: qsTr("Устройства"),
                  title: qsTr("Устройства"), event: "device_settings", shown: choosersView.signedIn,
                  count: choosersView.deviceCount },
                { tab: SettingsTab.Network, name: "settingsNetwork",
                  text: qsTr("Сетевое подключение"), title: qsTr("Сетевое подключение"),
                  event: "networking_enter", shown: true },
                { tab: SettingsTab.Help, name: "settingsHelp", text: qsTr("Написать в поддержку"),
                  title: qsTr("Написать в поддержку"), event: "bpm_settings",
                  shown: choosersView.ticketsShown, count: choosersView.openTicketsCount },
                { tab: SettingsTab.Support, name: "settingsSupport", text: qsTr("Справка"),
                  title: qsTr("Справка"), event: "help_section", shown: true },
                { tab: SettingsTab.About, name: "settingsAbout", text: qsTr("О приложении"),
                  title: qsTr("О приложении"), event: "app_info_section", shown: true }
            ]

            delegate: SettingsChooser {
                id: chooser

                required property var modelData

                objectName: chooser.modelData.name
                visible: chooser.modelData.shown
                text: chooser.modelData.text
                detail: chooser.modelData.detail ?? ""
                count: chooser.modelData.count ?? 0
                // The profile's chooser shows the person but is the page "Профиль".
                Accessible.name: chooser.modelData.accessibleName ?? chooser.text
                Accessible.description: chooser.detail !== "" ? chooser.text + ", " + chooser.detail
                                                              : ""
                // qmllint disable unqualified
                checked: choosersView.handler !== null
                         && choosersView.handler.openedTab === chooser.modelData.tab
                onClicked: choosersView.chosen(chooser.modelData.tab, chooser.modelData.title,
                                               chooser.modelData.event)
                // qmllint enable unqualified
            }
        }
    }
}
