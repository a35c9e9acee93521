#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "libks/libks_export.h"
#include "settings/enums/settingsenums.h"

class ProfileSettings;
class QTimer;

namespace ks::phone {
class IAudioDevice;
class IVideoCaptureDevice;
} // namespace ks::phone

namespace soundserver {
class SoundServer;
}

namespace ks::settings {

class CDeviceManager;
class DeviceManagerHolder;

/// The devices in use: the microphone, speaker and ringtone speaker with their levels, and
/// the camera. Chooses them through the audio device manager, applies the levels to the
/// engine's devices, stores the choices in the profile's Sound and Video groups and follows
/// devices that come and go.
class LIBKS_EXPORT MediaSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float systemMicPeakMeter READ systemMicPeakMeter NOTIFY systemVolumeChanged)
    Q_PROPERTY(
        float systemMicLevel READ systemMicLevel WRITE setSystemMicLevel NOTIFY systemVolumeChanged)
    Q_PROPERTY(
        float systemVolume READ systemVolume WRITE setSystemVolume NOTIFY systemVolumeChanged)
    Q_PROPERTY(float micBoost READ micBoost WRITE setMicBoost NOTIFY systemVolumeChanged)
    Q_PROPERTY(bool monitorSystemVolume READ monitorSystemVolume WRITE setMonitorSystemVolume NOTIFY
            monitorSystemVolumeChanged)
    Q_PROPERTY(float minMicBoost READ minMicBoost NOTIFY audioDeviceChanged)
    Q_PROPERTY(float maxMicBoost READ maxMicBoost NOTIFY audioDeviceChanged)
    Q_PROPERTY(float micBoostStep READ micBoostStep NOTIFY audioDeviceChanged)
    Q_PROPERTY(
        bool systemLevelsAvailable READ systemLevelsAvailable NOTIFY systemLevelsAvailableChanged)

public:
    /// `profile` and `devices` outlive this object.
    MediaSettings(
        ProfileSettings *profile, DeviceManagerHolder *devices, QObject *parent = nullptr);
    /// The system levels (volume, microphone level and boost) are the sound server's, for
    /// the selected devices by their ids; without a server (null, or none runs) the levels
    /// are what the engine reports of the devices, the boost 0, and the setters do nothing.
    /// `server` outlives this object.
    MediaSettings(ProfileSettings *profile, DeviceManagerHolder *devices,
        soundserver::SoundServer *server, QObject *parent = nullptr);
    ~MediaSettings() override;

    /// The client's one audio device manager, made now when there is none yet, so that the
    /// device lists are never empty where the system has devices.
    CDeviceManager *deviceManager() const;

    /// The chosen device of a type, or null.
    QSharedPointer<ks::phone::IAudioDevice> audioDevice(::settings::AudioDeviceType type) const;

    float systemMicPeakMeter() const;
    float systemMicLevel() const;
    float systemVolume() const;
    float micBoost() const;
    bool monitorSystemVolume() const;
    float minMicBoost() const;
    float maxMicBoost() const;
    float micBoostStep() const;
    /// A sound server runs: the system levels mean something.
    bool systemLevelsAvailable() const;

signals:
    void audioDeviceListChanged();
    void videoDeviceListChanged();
    void ringtoneVolumeChanged(short vol);
    void audioDeviceChanged(::settings::AudioDeviceType type, const QString &name);
    void systemVolumeChanged();
    void monitorSystemVolumeChanged();
    void systemLevelsAvailableChanged();

public slots:
    void initialize();
    void clear();
    void setAudioDevice(
        ::settings::AudioDeviceType type, const QSharedPointer<ks::phone::IAudioDevice> &device);
    void setCameraDevice(const QSharedPointer<ks::phone::IVideoCaptureDevice> &device);
    void setAudioDeviceLevel(
        ::settings::AudioDeviceType type, int level, bool updateSettings = true);
    void setSystemVolume(float vol);
    void setSystemMicLevel(float vol);
    void setMicBoost(float boost);
    void setMonitorSystemVolume(bool newMonitorSystemVolume);

private slots:
    void onAttachAudioDevice(int type, const QString &name);
    void onRemoveAudioDevice(int type, const QString &name);
    void onAudioDeviceListChanged();
    void onVideoDeviceListChanged();
    void createAudioOutputDeviceClones();
    void setRingtoneSpeakerDevice();

private:
    /// Writes these profile keys alone, so that a page's pending edits stay pending.
    void storeProfileKeys(const QStringList &keys);
    /// The server's name of the selected device of the type; empty without one.
    QString serverDevice(::settings::AudioDeviceType type) const;
    float systemLevel(::settings::AudioDeviceType type) const;

    ProfileSettings *m_profile;
    DeviceManagerHolder *m_devices;
    QMap<::settings::AudioDeviceType, QSharedPointer<ks::phone::IAudioDevice>> m_selected;
    QSharedPointer<ks::phone::IVideoCaptureDevice> m_camera;
    bool m_connected = false;
    QTimer *m_systemVolumeTimer;
    soundserver::SoundServer *m_server = nullptr;
};

} // namespace ks::settings
