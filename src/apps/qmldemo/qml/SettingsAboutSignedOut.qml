import Solvek.Settings

// The Settings tab on its About page, signed out.
SettingsScene {
    tab: SettingsTab.About
    signedIn: false
}
