import Solvek.Settings

// The Settings tab on its help page.
SettingsScene {
    tab: SettingsTab.Support
}
