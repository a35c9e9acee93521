#pragma once

#include <QtCore/QSharedPointer>

#include "phone/phonetypes.h"

namespace KUA {
class ICallManager;
}

namespace ks::phone::call {

/// Chooses the audio devices of calls through the user-agent call manager.
class CallManager
{
public:
    /// The manager may be null: every operation then answers null or -1.
    explicit CallManager(QSharedPointer<KUA::ICallManager> manager);
    ~CallManager();

    QSharedPointer<IAudioInputDevice> GetAudioInputDevice() const;
    QSharedPointer<IAudioOutputDevice> GetAudioOutputDevice() const;
    QSharedPointer<IAudioOutputDevice> GetSecondaryAudioOutputDevice() const;
    /// 0 when selected, -1 for a device of another kind, else the user agent's code.
    int SetAudioInputDevice(const IDevicePtr &device);
    int SetAudioOutputDevice(const IDevicePtr &device);
    /// Any engine device is accepted here.
    int SetSecondaryAudioOutputDevice(const IDevicePtr &device);

private:
    bool HasManager() const;

    QSharedPointer<KUA::ICallManager> m_manager;
};

} // namespace ks::phone::call
