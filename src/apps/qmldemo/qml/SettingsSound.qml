import Solvek.Settings

// The Settings tab on its Sound page.
SettingsScene {
    tab: SettingsTab.Sound
}
