import Solvek.Settings

// The Settings tab on its Profile page.
SettingsScene {
    tab: SettingsTab.Profile
}
