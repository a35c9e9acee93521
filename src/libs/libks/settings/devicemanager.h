#pragma once

#include <functional>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "libks/libks_export.h"
#include "libks/settings/coreaccessor.h"

namespace ks::hid {
class HidDeviceManager;
}

namespace ks::phone {
class IAudioDevice;
class IAudioInputDevice;
class IAudioOutputDevice;
class IPeekMeter;
class IVideoCaptureDevice;
} // namespace ks::phone

namespace ks::settings {

class IDeviceNotices;

/// True for an empty pointer or the engine's placeholder "null device".
LIBKS_EXPORT bool IsNullDevice(const QSharedPointer<ks::phone::IDevice> &device);
/// A Bluetooth hands-free endpoint (name, without ")", ends with "Hands-Free AG Audio").
LIBKS_EXPORT bool IsHandsFreeDevice(const QSharedPointer<ks::phone::IDevice> &device);
/// "Нет" for a missing device, the default-device text for the system default, else the name.
LIBKS_EXPORT QString GetDeviceDisplayName(const QSharedPointer<ks::phone::IDevice> &device);

/// The client's view of the engine's audio and video devices: lists with the system
/// default first, look-ups by name, switching the phone's devices, and the engine's attach
/// and remove notices, passed on to the headset support and as signals. List changes are
/// refreshed 500 ms after they are announced; a refresh that changes nothing does not
/// answer the notice its own rescan causes, so an idle system is not rescanned for ever.
class LIBKS_EXPORT CDeviceManager : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        utils::CCoreAccessor core;
        /// May be null: then no headset follows the device choices.
        ks::hid::HidDeviceManager *headsets = nullptr;
        /// May be null: then notices go to the log only.
        IDeviceNotices *notices = nullptr;
        /// The profile's "Sound/AutoConnectDevice"; off when not given.
        std::function<bool()> autoConnectDevice;
    };

    explicit CDeviceManager(Services services, QObject *parent = nullptr);
    ~CDeviceManager() override;

    QList<QSharedPointer<ks::phone::IDevice>> GetAudioDeviceList(int type) const;
    QSharedPointer<ks::phone::IPeekMeter> GetAudioDevicePeekMeter(
        const QSharedPointer<ks::phone::IDevice> &device) const;
    QSharedPointer<ks::phone::IAudioInputDevice> GetAudioInputDeviceForName(
        const QString &name) const;
    QSharedPointer<ks::phone::IAudioOutputDevice> GetAudioOutputDeviceForName(
        const QString &name) const;
    /// A separate object for the same output device (the ringtone plays on it); a hands-free
    /// endpoint is returned itself.
    QSharedPointer<ks::phone::IAudioOutputDevice> GetAudioOutputDeviceCloneForName(
        const QString &name) const;
    QSharedPointer<ks::phone::IAudioDevice> GetDefaultAudioDevice(int type) const;
    /// 2 for an output, 1 for an input, 0 for anything else.
    static int GetAudioDeviceType(const QSharedPointer<ks::phone::IDevice> &device);
    QSharedPointer<ks::phone::ICodec> GetAudioCodecForName(const QString &name) const;

    void SetAudioInputDevice(const QSharedPointer<ks::phone::IDevice> &device);
    void SetAudioOutputDevice(const QSharedPointer<ks::phone::IDevice> &device);
    void SetSecondaryAudioOutputDevice(const QSharedPointer<ks::phone::IDevice> &device);
    void SetCameraDevice(const QSharedPointer<ks::phone::IVideoCaptureDevice> &device);

    /// Whether a refresh is waiting for its 500 ms.
    bool IsRefreshPending() const { return m_pendingRefreshes > 0; }

signals:
    void audioDeviceListUpdated();
    void audioDeviceListChanged();
    void videoDeviceListChanged();
    void audioDeviceAttached(int type, const QString &name);
    void audioDeviceRemoved(int type, const QString &name);
    void deviceListRefreshed();

public slots:
    void Initialize();

private slots:
    void OnRefreshDeviceList();
    void OnAudioDeviceListChanged();
    void OnVideoDeviceListChanged();
    void OnAudioDeviceRemoved(const QSharedPointer<ks::phone::IDevice> &device);
    void OnAudioDeviceAttached(const QSharedPointer<ks::phone::IDevice> &device);

private:
    enum class Role { Microphone, Speaker, SecondarySpeaker };
    void SetPhoneAudioDevice(Role role, const QSharedPointer<ks::phone::IDevice> &device);
    void RefreshNow(const QPointer<ks::phone::IDeviceManager> &manager);
    QStringList DeviceNames(int type) const;
    QString DeviceListSignature(ks::phone::IDeviceManager *manager) const;

    Services m_services;
    QSharedPointer<ks::phone::IDeviceManager> m_audioDeviceManager;
    QSharedPointer<ks::phone::IDeviceManager> m_videoDeviceManager;
    QString m_removedMicrophoneName;
    QString m_removedSpeakerName;
    bool m_audioListChanged = false;
    int m_pendingRefreshes = 0;
    /// Per device manager: until when the notice of a rescan that changed nothing is taken
    /// for that rescan's own echo.
    struct ExpectedEcho
    {
        QDeadlineTimer deadline;
        QString signature;
    };
    QHash<ks::phone::IDeviceManager *, ExpectedEcho> m_echoExpected;
};

} // namespace ks::settings
