import Kavro.Settings.Migrations

SettingsMigration {
    RemoveKey {
        key: "NewChatByUser"
    }

    ChangeValue {
        key: "UseQmlChat"
        oldValue: false
        value: true
    }
}
