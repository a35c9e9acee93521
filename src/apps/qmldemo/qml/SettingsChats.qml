import Solvek.Settings

// The Settings tab on its Chats page.
SettingsScene {
    tab: SettingsTab.Chats
}
