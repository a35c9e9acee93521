import Kavro.Settings.Migrations

SettingsMigration {
    ChangeValue {
        key: "Launch/SoftwareRenderer"
        oldValue: "true"
        value: "2"
    }

    ChangeValue {
        key: "Launch/SoftwareRenderer"
        oldValue: "false"
        value: "0"
    }

    RenameKey {
        from: "Launch/SoftwareRenderer"
        to: "Launch/RenderingOption"
    }
}
