#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QWeakPointer>

#include "libks/libks_export.h"

namespace ks::phone {
class IPhone;
class ICore;
class IDeviceManager;
class ICodec;
class IDevice;
} // namespace ks::phone

namespace ks::settings::utils {

/// The settings code's way to the telephony engine of the running client: the phone, its
/// core, the core's device managers and the audio codec and device lists. Every accessor
/// that can fail logs why ("settings.devmgr") and answers null or an empty list. Holds the
/// phone weakly: the service hub owns it.
class LIBKS_EXPORT CCoreAccessor
{
public:
    CCoreAccessor() = default;
    explicit CCoreAccessor(QWeakPointer<ks::phone::IPhone> phone);

    /// Null when there is no phone; nothing is logged.
    QSharedPointer<ks::phone::IPhone> GetPhone() const;
    QSharedPointer<ks::phone::ICore> GetCore() const;
    QSharedPointer<ks::phone::IDeviceManager> GetCoreAudioDeviceManager() const;
    QSharedPointer<ks::phone::IDeviceManager> GetCoreVideoDeviceManager() const;
    QList<QSharedPointer<ks::phone::ICodec>> GetCoreAudioCodecList() const;
    /// The devices of one kind (ks::phone::IDevice::Type: 1 input, 2 output).
    QList<QSharedPointer<ks::phone::IDevice>> GetCoreAudioDeviceList(int type) const;

private:
    QWeakPointer<ks::phone::IPhone> m_phone;
};

} // namespace ks::settings::utils
