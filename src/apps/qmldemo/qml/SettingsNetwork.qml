import Solvek.Settings

// The Settings tab on its Network page.
SettingsScene {
    tab: SettingsTab.Network
}
