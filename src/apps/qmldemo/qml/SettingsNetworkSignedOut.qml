import Solvek.Settings

// The Settings tab on its Network page, signed out.
SettingsScene {
    tab: SettingsTab.Network
    signedIn: false
}
