import Solvek.Settings

// The Settings tab on its video page.
SettingsScene {
    tab: SettingsTab.Video
}
