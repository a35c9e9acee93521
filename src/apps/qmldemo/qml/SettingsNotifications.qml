import Solvek.Settings

// The Settings tab on its Notifications page.
SettingsScene {
    tab: SettingsTab.Notifications
}
