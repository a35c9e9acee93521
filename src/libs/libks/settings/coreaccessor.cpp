/*
 * Resolves the telephony engine step by step, from the weakly held phone to its core, a device
 * manager and the codec or device lists. Each step builds on the one before and passes a failure
 * on as null or an empty list, so callers have to check what they get.
 */
#include "libks/settings/coreaccessor.h"

#include "common/logger/logger.h"
#include "phone/core/icodec.h"
#include "phone/core/icore.h"
#include "phone/core/idevicemanager.h"
#include "phone/iphone.h"

KS_LOG_CATEGORY("libks.devices");

namespace ks::settings::utils {

namespace {
/// The selector of the engine's codec list that names every codec.
constexpr int kAllCodecs = 3;
} // namespace

CCoreAccessor::CCoreAccessor(QWeakPointer<ks::phone::IPhone> phone)
    : m_phone(std::move(phone))
{
}

QSharedPointer<ks::phone::IPhone> CCoreAccessor::GetPhone() const
{
    // Null for a default-constructed accessor or a phone already destroyed; otherwise the strong
    // reference keeps the phone alive while the caller holds it.
    return m_phone.toStrongRef();
}

QSharedPointer<ks::phone::ICore> CCoreAccessor::GetCore() const
{
    QSharedPointer<ks::phone::ICore> core;
    if (const auto phone = GetPhone())
        core = phone->GetCore();
    // One message covers both causes, no phone and a phone without a core, since GetPhone() logs
    // nothing itself.
    if (!core)
        LOG_ERROR() << "Failed to ks::settings::utils::CCoreAccessor::GetCore: Can't get Core "
                       "interface.";
    return core;
}

QSharedPointer<ks::phone::IDeviceManager> CCoreAccessor::GetCoreAudioDeviceManager() const
{
    const auto core = GetCore();
    // GetCore() has already logged the missing core; this second message names the operation that
    // needed it.
    if (!core) {
        LOG_WARN() << "Failed to ks::settings::utils::CCoreAccessor::GetCoreAudioDeviceManager: "
                      "Can't get Core interface.";
        return {};
    }
    auto manager = core->GetAudioDeviceManager();
    if (!manager)
        LOG_WARN() << "Failed to ks::settings::utils::CCoreAccessor::GetCoreAudioDeviceManager: "
                      "Can't get Audio Device Manager interface.";
    return manager;
}

QSharedPointer<ks::phone::IDeviceManager> CCoreAccessor::GetCoreVideoDeviceManager() const
{
    const auto core = GetCore();
    if (!core) {
        LOG_WARN() << "Failed to ks::settings::utils::CCoreAccessor::GetCoreVideoDeviceManager: "
                      "Can't get Core interface.";
        return {};
    }
    auto manager = core->GetVideoDeviceManager();
    if (!manager)
        LOG_WARN() << "Failed to ks::settings::utils::CCoreAccessor::GetCoreVideoDeviceManager: "
                      "Can't get Video Device Manager interface.";
    return manager;
}

QList<QSharedPointer<ks::phone::ICodec>> CCoreAccessor::GetCoreAudioCodecList() const
{
    const auto manager = GetCoreAudioDeviceManager();
    if (!manager) {
        LOG_WARN() << "Failed to ks::settings::utils::CCoreAccessor::GetCoreAudioCodecList: "
                      "Failed to get audio codec list from core.";
        return {};
    }
    // The codecs belong to the audio device manager, so an empty result means either that it is
    // missing, which is logged, or that it has no codecs.
    return manager->GetCodecs(kAllCodecs);
}

QList<QSharedPointer<ks::phone::IDevice>> CCoreAccessor::GetCoreAudioDeviceList(int type) const
{
    const auto manager = GetCoreAudioDeviceManager();
    if (!manager) {
        LOG_WARN() << "Failed to ks::settings::utils::CCoreAccessor::GetCoreAudioDeviceList: "
                      "Failed to get audio device list from core.";
        return {};
    }
    return manager->GetDevices(type);
}

} // namespace ks::settings::utils
