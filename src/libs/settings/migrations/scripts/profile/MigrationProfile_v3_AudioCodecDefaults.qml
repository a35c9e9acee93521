import Kavro.Settings.Migrations

SettingsMigration {
    description: "Set codec defaults to opus > G.711a > G.729 for untouched profiles"

    ChangeValue {
        key: "Sound/AudioCodecs"
        oldValue: "PCMA/8000/1, G729/8000/1"
        value: "opus/48000/2, PCMA/8000/1, G729/8000/1"
    }

    ChangeValue {
        key: "Sound/AudioCodecs"
        oldValue: "PCMA/8000/1, G729/8000/1, opus/48000/2"
        value: "opus/48000/2, PCMA/8000/1, G729/8000/1"
    }
}
