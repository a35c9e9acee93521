#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "settings/enums/settingsenums.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Sound" group of a profile: audio processing, the enabled codecs with their
/// priorities, the devices with their levels, the ringtone (stored encrypted) and the
/// call-progress tones. Lists are stored as one text joined by ", ".
class KSSETTINGS_EXPORT SoundSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(bool AGC READ AGC NOTIFY AGCChanged)
    Q_PROPERTY(bool AntiEcho READ antiEcho NOTIFY antiEchoChanged)
    Q_PROPERTY(QString AudioCodecs READ audioCodecs NOTIFY audioCodecsChanged)
    Q_PROPERTY(QString AudioCodecsOrder READ audioCodecsOrder NOTIFY audioCodecsOrderChanged)
    Q_PROPERTY(bool AutoConnectDevice READ autoConnectDevice NOTIFY autoConnectDeviceChanged)
    Q_PROPERTY(bool AutoprovisionForCodecs READ autoProvisionForCodecs NOTIFY
            autoProvisionForCodecsChanged)
    Q_PROPERTY(bool CNG READ CNG NOTIFY CNGChanged)
    Q_PROPERTY(QString Mic READ mic NOTIFY micChanged)
    Q_PROPERTY(int MicLevel READ micLevel NOTIFY micLevelChanged)
    Q_PROPERTY(
        bool NotifyIncomingMessage READ notifyIncomingMessage NOTIFY notifyIncomingMessageChanged)
    Q_PROPERTY(
        int OtherAppVolumeOnCall READ otherAppVolumeOnCall NOTIFY otherAppVolumeOnCallChanged)
    // Stored as a cipher text: the private signal passes the readable path on.
    Q_PROPERTY(QString Ringtone READ ringtone NOTIFY ringtoneStored)
    Q_PROPERTY(QString RingtoneSpeaker READ ringtoneSpeaker NOTIFY ringtoneSpeakerChanged)
    Q_PROPERTY(int RingtoneVolume READ ringtoneVolume NOTIFY ringtoneVolumeChanged)
    Q_PROPERTY(QString Speaker READ speaker NOTIFY speakerChanged)
    // Stored as "ru", "uk" or "us": the private signal passes the value on.
    Q_PROPERTY(settings::ToneLocale ToneLocale READ toneLocale NOTIFY toneLocaleStored)
    Q_PROPERTY(QString Tones READ tones NOTIFY tonesChanged)
    Q_PROPERTY(bool VAD READ VAD NOTIFY VADChanged)
    Q_PROPERTY(int Volume READ volume NOTIFY volumeChanged)

public:
    explicit SoundSettings(QObject *parent = nullptr);

    /// The known codecs in their default order.
    static QStringList defaultAudioCodecs();

    bool AGC() const;
    bool antiEcho() const;
    QString audioCodecs() const;
    /// The stored order, or the enabled codecs followed by the other known ones.
    QString audioCodecsOrder() const;
    bool autoConnectDevice() const;
    bool autoProvisionForCodecs() const;
    bool CNG() const;
    QString mic() const;
    int micLevel() const;
    bool notifyIncomingMessage() const;
    int otherAppVolumeOnCall() const;
    QString ringtone() const;
    QString ringtoneSpeaker() const;
    int ringtoneVolume() const;
    QString speaker() const;
    settings::ToneLocale toneLocale() const;
    QString tones() const;
    bool VAD() const;
    int volume() const;

    Q_INVOKABLE void setAGC(bool on);
    Q_INVOKABLE void setAntiEcho(bool on);
    Q_INVOKABLE void setAudioCodecs(const QString &codecs);
    Q_INVOKABLE void setAudioCodecsOrder(const QString &order);
    Q_INVOKABLE void setAutoConnectDevice(bool on);
    Q_INVOKABLE void setAutoProvisionForCodecs(bool on);
    Q_INVOKABLE void setCNG(bool on);
    Q_INVOKABLE void setMic(const QString &device);
    Q_INVOKABLE void setMicLevel(int level);
    Q_INVOKABLE void setNotifyIncomingMessage(bool on);
    Q_INVOKABLE void setOtherAppVolumeOnCall(int volume);
    Q_INVOKABLE void setRingtone(const QString &path);
    Q_INVOKABLE void setRingtoneSpeaker(const QString &device);
    Q_INVOKABLE void setRingtoneVolume(int volume);
    Q_INVOKABLE void setSpeaker(const QString &device);
    Q_INVOKABLE void setToneLocale(settings::ToneLocale locale);
    Q_INVOKABLE void setTones(const QString &tones);
    Q_INVOKABLE void setVAD(bool on);
    Q_INVOKABLE void setVolume(int volume);

    /// The codec's priority (the number of enabled codecs for the first, 0 when it is not
    /// enabled); with `changed`, in the list as the pending change would make it.
    Q_INVOKABLE int audioCodecPriority(const QString &codec, bool changed = false) const;
    /// Enables (priority above 0), moves or disables (0) one of the known codecs.
    Q_INVOKABLE void setAudioCodecPriority(const QString &codec, int priority);

    Q_INVOKABLE void setToneIsOn(settings::Tone tone, bool on);
    Q_INVOKABLE bool isToneOn(settings::Tone tone) const;
    Q_INVOKABLE QString toneToStr(settings::Tone tone) const;
    Q_INVOKABLE settings::Tone strToTone(const QString &toneName) const;

    Q_INVOKABLE void setAudioDeviceLevel(settings::AudioDeviceType type, int vol);
    /// -1 for an unknown device type.
    Q_INVOKABLE int audioDeviceLevel(settings::AudioDeviceType type) const;
    Q_INVOKABLE void setAudioDevice(settings::AudioDeviceType type, const QString &device);
    Q_INVOKABLE QString audioDevice(settings::AudioDeviceType type) const;

signals:
    void AGCChanged(bool on);
    void antiEchoChanged(bool on);
    void audioCodecsChanged(const QString &codecs);
    void audioCodecsOrderChanged(const QString &order);
    void autoConnectDeviceChanged(bool on);
    void autoProvisionForCodecsChanged(bool on);
    void CNGChanged(bool on);
    void micChanged(const QString &device);
    void micLevelChanged(int level);
    void notifyIncomingMessageChanged(bool on);
    void otherAppVolumeOnCallChanged(int volume);
    void ringtoneChanged(const QString &path);
    void ringtoneSpeakerChanged(const QString &device);
    void ringtoneVolumeChanged(int volume);
    void speakerChanged(const QString &device);
    void toneLocaleChanged(settings::ToneLocale locale);
    void tonesChanged(const QString &tones);
    void VADChanged(bool on);
    void volumeChanged(int volume);

    void ringtoneStored(QPrivateSignal);
    void toneLocaleStored(QPrivateSignal);
};
