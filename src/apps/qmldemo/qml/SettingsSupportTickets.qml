import Solvek.Settings

// The Settings tab on its support-tickets page, no ticket written yet.
SettingsScene {
    tab: SettingsTab.Help
}
