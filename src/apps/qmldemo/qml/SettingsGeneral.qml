import Solvek.Settings

// The Settings tab on its General page.
SettingsScene {
    tab: SettingsTab.General
}
