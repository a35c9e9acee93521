import Solvek.Settings

// The Settings tab on its About page.
SettingsScene {
    tab: SettingsTab.About
}
