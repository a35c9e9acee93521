import Solvek.Settings

// The Settings tab on its devices page.
SettingsScene {
    tab: SettingsTab.Devices
}
