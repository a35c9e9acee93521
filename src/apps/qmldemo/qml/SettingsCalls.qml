import Solvek.Settings

// The Settings tab on its Calls page.
SettingsScene {
    tab: SettingsTab.Calls
}
