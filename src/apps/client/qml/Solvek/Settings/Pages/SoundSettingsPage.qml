import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavro.Components
import Kavro.Theme
import Kavro.Utils
import Solvek.Onboarding
import Solvek.Settings
import Solvek.Settings.Components

// The Sound page: the devices and their levels, the calls' audio processing and the codecs
// the calls offer, in the order the user drags them into.
Item {
    id: page

    readonly property SoundPageHandler handler: ownHandler
    readonly property CodecsModel codecs: ownCodecs
    property bool signedIn: false
    readonly property bool hasErrors: false

    function back() {
        page.stopSounds()
    }

    function showErrorDialog() {
    }

    function stopSounds() {
        page.speakers.stopTestSound()
        page.ringtoneSpeakers.stopTestSound()
    }

    function refresh() {
        page.microphones.populate()
        page.speakers.populate()
        page.ringtoneSpeakers.populate()
        page.codecs.fillCodecs()
        page.handler.refreshData()
    }

    onSignedInChanged: {
        if (page.signedIn)
            page.refresh()
    }
    onVisibleChanged: {
        if (!page.visible)
            page.stopSounds()
    }
    Component.onCompleted: {
        if (page.signedIn)
            page.refresh()
    }

    SoundPageHandler {
        id: ownHandler
    }

    CodecsModel {
        id: ownCodecs
    }

    // The page's own device lists, as properties: they are no items.
    readonly property MicrophoneModel microphones: MicrophoneModel {
        visible: page.visible && page.signedIn
    }
    readonly property SpeakerModel speakers: SpeakerModel {}
    readonly property RingtoneSpeakerModel ringtoneSpeakers: RingtoneSpeakerModel {}
    // How loud other applications stay during a call.
    readonly property OtherAppVolumeOnCallHandler otherAppVolume: OtherAppVolumeOnCallHandler {}

    ScrollView {
        id: scroll

        objectName: "soundScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth - 2 * Theme.largeSpacing
            x: Theme.largeSpacing
            spacing: Theme.largeSpacing

            Item {
                Layout.preferredHeight: Theme.spacing
            }
            SettingsDeviceBlock {
                objectName: "voiceSpeaker"
                title: qsTr("Динамики вывода голоса")
                missingText: qsTr("Динамики не обнаружены")
                model: page.speakers
                playable: true
                onOpened: Tracker.sendEvent("voice_speaker_dropdown")
                onPlayed: {
                    page.ringtoneSpeakers.stopTestSound()
                    Tracker.sendEvent("voice_speaker_test")
                }
            }
            SettingsDeviceBlock {
                objectName: "ringtoneSpeaker"
                title: qsTr("Динамики вывода рингтона")
                missingText: qsTr("Динамики не обнаружены")
                model: page.ringtoneSpeakers
                playable: true
                onOpened: Tracker.sendEvent("ringtone_speaker_dropdown")
                onPlayed: {
                    page.speakers.stopTestSound()
                    Tracker.sendEvent("ringtone_speaker_test")
                }
            }
            SettingsDeviceBlock {
                objectName: "microphone"
                title: qsTr("Микрофон")
                missingText: qsTr("Микрофон не обнаружен")
                model: page.microphones
                onOpened: Tracker.sendEvent("microphone_select_dropdown")
            }
            // The sound server's own levels of the chosen devices, which other programs share.
            ColumnLayout {
                id: systemLevels

                readonly property MediaSettings media: page.handler.media as MediaSettings
                readonly property bool available: systemLevels.media !== null
                    && systemLevels.media.systemLevelsAvailable

                objectName: "systemLevels"
                Layout.fillWidth: true
                spacing: Theme.smallSpacing

                Label {
                    text: qsTr("Системные уровни")
                    font: Theme.fonts.smallMediumText
                }
                ErrorLabel {
                    objectName: "systemLevelsMissing"
                    Layout.fillWidth: true
                    visible: !systemLevels.available
                    text: qsTr("Звуковой сервер системы не запущен: системная громкость, уровень и усиление микрофона недоступны")
                }
                GridLayout {
                    Layout.fillWidth: true
                    visible: systemLevels.available
                    columns: 2
                    columnSpacing: Theme.spacing

                    Label {
                        text: qsTr("Громкость динамиков")
                    }
                    Slider {
                        objectName: "systemVolume"
                        Layout.fillWidth: true
                        from: 0
                        to: 100
                        stepSize: 1
                        value: systemLevels.available ? systemLevels.media.systemVolume : 0
                        Accessible.name: qsTr("Громкость динамиков в системе")
                        onMoved: systemLevels.media.systemVolume = value
                    }
                    Label {
                        text: qsTr("Уровень микрофона")
                    }
                    Slider {
                        objectName: "systemMicLevel"
                        Layout.fillWidth: true
                        from: 0
                        to: 100
                        stepSize: 1
                        value: systemLevels.available ? systemLevels.media.systemMicLevel : 0
                        Accessible.name: qsTr("Уровень микрофона в системе")
                        onMoved: systemLevels.media.systemMicLevel = value
                    }
                    Label {
                        text: qsTr("Усиление микрофона")
                    }
                    Slider {
                        objectName: "micBoost"
                        Layout.fillWidth: true
                        from: systemLevels.available ? systemLevels.media.minMicBoost : 0
                        to: systemLevels.available ? systemLevels.media.maxMicBoost : 0
                        stepSize: systemLevels.available ? systemLevels.media.micBoostStep : 1
                        value: systemLevels.available ? systemLevels.media.micBoost : 0
                        Accessible.name: qsTr("Усиление микрофона, дБ")
                        onMoved: systemLevels.media.micBoost = value
                    }
                }
            }
            ColumnLayout {
                objectName: "otherAppVolume"
                Layout.fillWidth: true
                visible: page.otherAppVolume !== null && page.otherAppVolume.visible
                spacing: Theme.smallSpacing

                Label {
                    text: qsTr("Громкость прочих приложений при звонке")
                    font: Theme.fonts.smallMediumText
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing

                    Button {
                        objectName: "otherAppVolumeMute"
                        flat: true
                        text: qsTr("Без звука")
                        Accessible.name: text
                        onClicked: page.otherAppVolume.volume = 0
                    }
                    Slider {
                        objectName: "otherAppVolumeLevel"
                        Layout.fillWidth: true
                        from: 0
                        to: 100
                        stepSize: 1
                        value: page.otherAppVolume ? page.otherAppVolume.volume : 0
                        Accessible.name: qsTr("Громкость прочих приложений при звонке")
                        onMoved: page.otherAppVolume.volume = Math.round(value)
                    }
                    Button {
                        objectName: "otherAppVolumeFull"
                        flat: true
                        text: qsTr("Полная")
                        Accessible.name: text
                        onClicked: page.otherAppVolume.volume = 100
                    }
                }
            }
            Link {
                objectName: "systemSoundSettings"
                visible: page.handler.systemSettingsVisible
                text: qsTr("Перейти в системные настройки звуковых устройств")
                Accessible.name: text
                onClicked: page.handler.openSystemSettings()
            }

            SettingsSwitch {
                switchObjectName: "agcSwitch"
                text: qsTr("Автоматическая регулировка уровня микрофона")
                checked: page.handler.AGC
                onToggled: on => {
                    page.handler.AGC = on
                    Tracker.sendEvent("microphone_auto_gain")
                }
            }
            SettingsSwitch {
                switchObjectName: "autoConnectDeviceSwitch"
                text: qsTr("Автоматически использовать подключенные гарнитуры")
                checked: page.handler.autoConnectDevice
                onToggled: on => {
                    page.handler.autoConnectDevice = on
                    Tracker.sendEvent("auto_headset_detection")
                }
            }
            SettingsSwitch {
                switchObjectName: "antiEchoSwitch"
                text: qsTr("Анти-эхо")
                checked: page.handler.antiEcho
                onToggled: on => {
                    page.handler.antiEcho = on
                    Tracker.sendEvent("echo_cancellation")
                }
            }
            SettingsSwitch {
                switchObjectName: "cngSwitch"
                text: "Comfort Noise Generator (CNG)"
                description: qsTr("Генератор комфортного для уха шума")
                checked: page.handler.CNG
                onToggled: on => {
                    page.handler.CNG = on
                    Tracker.sendEvent("cng")
                }
            }
            SettingsSwitch {
                switchObjectName: "vadSwitch"
                text: "Voice Active Detect (VAD)"
                description: qsTr("Определяет уровень звука и при достижении его минимального значения перестает пересылать звук. Экономит трафик.")
                checked: page.handler.VAD
                onToggled: on => {
                    page.handler.VAD = on
                    Tracker.sendEvent("vad")
                }
            }

            Label {
                text: qsTr("Кодеки")
                font: Theme.fonts.title
            }
            SettingsSwitch {
                switchObjectName: "codecAutoprovisionSwitch"
                text: qsTr("Автоматически получать настройки кодеков с сервера (Autoprovision)")
                description: qsTr("При включении, настройки кодеков могут быть перезаписаны значениями, полученными с сервера")
                checked: page.handler.useAutoprovisionForCodecs
                onToggled: on => {
                    page.handler.useAutoprovisionForCodecs = on
                    Tracker.sendEvent("auto_codec_fetch")
                }
            }
            // The switch alone fetches nothing from a server the client will not trust.
            Label {
                objectName: "codecAutoprovisionRefused"
                Layout.fillWidth: true
                visible: page.handler.refusedProvisioningServer !== ""
                text: qsTr("Настройки не будут получены: сервер автонастройки %1 не поддерживает защищённое соединение (HTTPS)")
                    .arg(page.handler.refusedProvisioningServer)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.colors.accentNegative
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            SettingsCodecList {
                objectName: "codecList"
                Layout.fillWidth: true
                codecs: page.codecs
            }
            Item {
                Layout.preferredHeight: Theme.largeSpacing
            }
        }
    }
}
