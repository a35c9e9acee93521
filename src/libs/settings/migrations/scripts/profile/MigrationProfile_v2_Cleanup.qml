import Kavro.Settings.Migrations

SettingsMigration {
    RemoveKey {
        key: "VideoButtonBlinking"
    }
}
