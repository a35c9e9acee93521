import Kavro.Settings.Migrations

SettingsMigration {
    ChangeValue {
        key: "Launch/RenderingOption"
        value: "0"
    }
}
