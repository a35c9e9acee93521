import Kavro.Settings.Migrations

SettingsMigration {
    RemoveKey {
        key: "UseQmlChat"
    }
}
