import Solvek.Settings

// The Settings tab on its telephony page.
SettingsScene {
    tab: SettingsTab.Sip
}
