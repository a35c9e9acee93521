import Kavro.Settings.Migrations

SettingsMigration {
    RemoveKey {
        key: "KSWebUrl"
    }

    RemoveKey {
        key: "UseQmlCallLog"
    }
}
