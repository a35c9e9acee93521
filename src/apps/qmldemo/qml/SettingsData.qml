import Solvek.Settings

// The Settings tab on its personal-data page.
SettingsScene {
    tab: SettingsTab.DataControl
}
