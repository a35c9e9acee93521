import Kavro.Settings.Migrations

SettingsMigration {
    RenameKey {
        from: "Network/UseProxy"
        to: "Network/EnableProxy"
    }

    RenameKey {
        from: "Network/Login"
        to: "Network/ProxyUser"
    }

    RenameKey {
        from: "Network/Password"
        to: "Network/ProxyPassword"
    }

    RenameKey {
        from: "Network/EnableProxy"
        to: "Network/ProxyEnabled"
    }

    RenameKey {
        from: "EnableSoftwareRenderer"
        to: "Launch/SoftwareRenderer"
    }

    RenameKey {
        from: "AutoUpdateEnabled"
        to: "Launch/AutoUpdateEnabled"
    }

    RenameKey {
        from: "MinimizeOnSystemStart"
        to: "Launch/MinimizeOnSystemStart"
    }

    RenameKey {
        from: "allowUpdate"
        to: "Launch/AllowUpdate"
    }

    RenameKey {
        from: "EnableVCS2"
        to: "EnableVCS"
    }

    RenameKey {
        from: "CallToIsEnabled"
        to: "CallToEnabled"
    }

    RenameKey {
        from: "Window/Height"
        to: "Gui/Height"
    }

    RenameKey {
        from: "Window/Width"
        to: "Gui/Width"
    }

    RenameKey {
        from: "Window/Maximized"
        to: "Gui/Maximized"
    }

    RenameKey {
        from: "Window/X"
        to: "Gui/X"
    }

    RenameKey {
        from: "Window/Y"
        to: "Gui/Y"
    }

    RenameKey {
        from: "HistoryTab/SplitterX"
        to: "Gui/HistorySplitter"
    }

    RenameKey {
        from: "SettingsTab/SplitterX"
        to: "Gui/SettingsSplitter"
    }

    RenameKey {
        from: "ContactsTab/SplitterX"
        to: "Gui/ContactsSplitter"
    }

    RenameKey {
        from: "CallLogTab/SplitterX"
        to: "Gui/CallLogSplitter"
    }
}
