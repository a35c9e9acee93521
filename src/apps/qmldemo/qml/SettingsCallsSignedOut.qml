import Solvek.Settings

// The Settings tab on its Calls page, signed out.
SettingsScene {
    tab: SettingsTab.Calls
    signedIn: false
}
