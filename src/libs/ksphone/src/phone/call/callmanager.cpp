/*
 * Wraps the user agent's audio devices in engine device objects on the way out and unwraps them on
 * the way in. Getters ask the manager held in m_manager and put a device they find into a new
 * wrapper; setters recover the user-agent device by a cast to the wrapper class and hand it on.
 * Each getter and setter checks for the manager first, so a null one leads to an error line and a
 * null or -1 answer.
 */
#include "phone/call/callmanager.h"

#include "common/logger/logger.h"
#include "phone/core/audioinputdevice.h"
#include "phone/core/audiooutputdevice.h"
#include "useragent/callmanager/icallmanager.h"
#include "useragent/media/iaudioinputdevice.h"
#include "useragent/media/iaudiooutputdevice.h"

KS_LOG_CATEGORY("ksphone.call")

namespace ks::phone::call {

namespace {

// The user-agent device behind an engine device of the wanted wrapper class.
template<class Wrapper>
QSharedPointer<KUA::IDevice> UserAgentDevice(const IDevicePtr &device)
{
    // The cast gives null for a null device as well as for one of another class, so both end in
    // the same null answer, which the setters turn into -1.
    const auto *wrapper = dynamic_cast<const Wrapper *>(device.data());
    return wrapper ? wrapper->GetUserAgentDevice() : QSharedPointer<KUA::IDevice>();
}

} // namespace

CallManager::CallManager(QSharedPointer<KUA::ICallManager> manager)
    : m_manager(std::move(manager))
{
}

CallManager::~CallManager() = default;

bool CallManager::HasManager() const
{
    if (m_manager)
        return true;
    LOG_ERROR() << "Call Manager is empty";
    return false;
}

QSharedPointer<IAudioInputDevice> CallManager::GetAudioInputDevice() const
{
    if (!HasManager())
        return {};
    const auto device = m_manager->GetAudioInputDevice();
    // Each call makes a new wrapper, so two answers for the same device differ as pointers.
    return device ? QSharedPointer<IAudioInputDevice>(new AudioInputDevice(device))
                  : QSharedPointer<IAudioInputDevice>();
}

QSharedPointer<IAudioOutputDevice> CallManager::GetAudioOutputDevice() const
{
    if (!HasManager())
        return {};
    const auto device = m_manager->GetAudioOutputDevice();
    return device ? QSharedPointer<IAudioOutputDevice>(new AudioOutputDevice(device))
                  : QSharedPointer<IAudioOutputDevice>();
}

QSharedPointer<IAudioOutputDevice> CallManager::GetSecondaryAudioOutputDevice() const
{
    if (!HasManager())
        return {};
    const auto device = m_manager->GetSecondaryAudioOutputDevice();
    return device ? QSharedPointer<IAudioOutputDevice>(new AudioOutputDevice(device))
                  : QSharedPointer<IAudioOutputDevice>();
}

int CallManager::SetAudioInputDevice(const IDevicePtr &device)
{
    if (!HasManager())
        return -1;
    const auto ua = UserAgentDevice<AudioInputDevice>(device);
    return ua ? m_manager->SetAudioInputDevice(ua) : -1;
}

int CallManager::SetAudioOutputDevice(const IDevicePtr &device)
{
    if (!HasManager())
        return -1;
    const auto ua = UserAgentDevice<AudioOutputDevice>(device);
    return ua ? m_manager->SetAudioOutputDevice(ua) : -1;
}

int CallManager::SetSecondaryAudioOutputDevice(const IDevicePtr &device)
{
    if (!HasManager())
        return -1;
    // Casting to IDeviceBackRef instead of AudioOutputDevice leaves out the class check that
    // SetAudioOutputDevice makes.
    const auto ua = UserAgentDevice<IDeviceBackRef>(device);
    return ua ? m_manager->SetSecondaryAudioOutputDevice(ua) : -1;
}

} // namespace ks::phone::call
