import Solvek.Settings

// The Settings tab on its General page, signed out.
SettingsScene {
    tab: SettingsTab.General
    signedIn: false
}
