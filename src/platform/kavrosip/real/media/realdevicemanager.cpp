/*
 * Keeps numbered lists of sound devices and codecs and hands out counted references to them. Scan
 * builds the device list at construction and again on Rescan; in between, indices stay put even if
 * the system's devices change. NotifyAll calls the plug-and-play handlers but does not rescan by
 * itself. m_mutex guards the lists of one manager, s_managersMutex the list of managers alive.
 */
#include "real/media/realdevicemanager.h"

#include <algorithm>

#include "KavroSIP/codes.h"
#include "real/audio/soundselection.h"
#include "real/media/codecs.h"
#include "real/media/realaudiodevice.h"
#include "real/media/realcodec.h"
#include "real/media/sounddevices.h"

namespace KavroSIP::Real {

namespace {

// Guards s_managers, whose plain pointers hold no reference; the destructor takes a manager out
// before its memory goes.
std::mutex s_managersMutex;
std::vector<RealDeviceManager *> s_managers;

// Holds only for objects that Scan made: they were stored through their IAudioDevice base, so the
// way back goes through the same base.
RealAudioDevice *AsDevice(IReference *object)
{
    return static_cast<RealAudioDevice *>(static_cast<IAudioDevice *>(object));
}

/// The mapper first, then the inputs, then the outputs, as the source lists them.
std::vector<SoundEndpoint> Endpoints()
{
    // The position here becomes the device's index: with two inputs and one output, the mapper is
    // 0, the inputs 1 and 2 and the output 3.
    std::vector<SoundEndpoint> endpoints { { "", RealAudioDevice::MapperName, true, true } };
    ISoundDevices &source = SoundDevices::Source();
    for (const SoundDevice &device : source.Inputs())
        endpoints.push_back({ device.id, device.name, true, false });
    for (const SoundDevice &device : source.Outputs())
        endpoints.push_back({ device.id, device.name, false, true });
    return endpoints;
}

} // namespace

RealDeviceManager::RealDeviceManager()
    : RefObject("DeviceManager")
{
    Scan();
    for (const CodecInfo &codec : Codecs::All())
        m_codecs.push_back(CSmartReference<ICodec>::Adopt(new RealCodec(codec)));
    SoundDevices::WatchSystem();
    // Registering comes last, so that NotifyAll cannot meet a manager whose lists are still being
    // filled.
    std::lock_guard<std::mutex> lock(s_managersMutex);
    s_managers.push_back(this);
}

RealDeviceManager::~RealDeviceManager()
{
    std::lock_guard<std::mutex> lock(s_managersMutex);
    s_managers.erase(std::remove(s_managers.begin(), s_managers.end(), this), s_managers.end());
}

IReference *RealDeviceManager::QueryInterface(const char *iid)
{
    if (SameIid(iid, Iid::AudioDeviceManager))
        return Give<IAudioDeviceManager>();
    return nullptr;
}

void RealDeviceManager::Scan()
{
    // Asked outside the lock: the system may take a moment to answer.
    const std::vector<SoundEndpoint> endpoints = Endpoints();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Keeps the object of a device that is unchanged; a renamed device is a new object.
    std::vector<CSmartReference<IReference>> devices;
    for (size_t i = 0; i < endpoints.size(); ++i) {
        CSmartReference<IReference> kept;
        for (const auto &old : m_devices) {
            RealAudioDevice *device = AsDevice(old.Get());
            // The index has to match too: when a new input moves an output from 3 to 4, the output
            // gets a new object, as a device's index is fixed.
            if (device->Endpoint() == endpoints[i] && device->GetIndex() == int(i))
                kept = old;
        }
        if (!kept)
            kept = CSmartReference<IReference>::Adopt(static_cast<IAudioDevice *>(
                new RealAudioDevice(endpoints[i], int(i), RealAudioDevice::Role::Plain)));
        devices.push_back(kept);
    }
    m_devices.swap(devices);
}

int RealDeviceManager::AddPlugAndPlayHandler(IPlugAndPlayHandler *handler)
{
    return m_handlers.Add(handler) ? Result::Ok : Result::InvalidArgument;
}

int RealDeviceManager::RemovePlugAndPlayHandler(IPlugAndPlayHandler *handler)
{
    return m_handlers.Remove(handler) ? Result::Ok : Result::InvalidArgument;
}

void RealDeviceManager::NotifyAll()
{
    std::vector<RealDeviceManager *> managers;
    {
        std::lock_guard<std::mutex> lock(s_managersMutex);
        for (RealDeviceManager *manager : s_managers) {
            // A manager whose last reference has gone may still be listed while its destructor
            // waits for this mutex; only one that can still be referenced is taken along.
            if (manager->TryAddRefObject())
                managers.push_back(manager);
        }
    }
    for (RealDeviceManager *manager : managers) {
        manager->m_handlers.Notify();
        // This may be the last reference, and the destructor locks s_managersMutex, so it has to
        // run after that lock is dropped.
        manager->ReleaseObject();
    }
}

int RealDeviceManager::GetDeviceCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_devices.size());
}

IReference *RealDeviceManager::GetDevice(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_devices.size()))
        return nullptr;
    // The copy adds a reference and Detach passes it to the caller, who has to release it.
    CSmartReference<IReference> device = m_devices[static_cast<size_t>(index)];
    return device.Detach();
}

int RealDeviceManager::GetCodecCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_codecs.size());
}

ICodec *RealDeviceManager::GetCodec(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_codecs.size()))
        return nullptr;
    CSmartReference<ICodec> codec = m_codecs[static_cast<size_t>(index)];
    return codec.Detach();
}

int RealDeviceManager::Rescan()
{
    Scan();
    return Result::Ok;
}

int RealDeviceManager::SetSecondaryInputDevice(IReference *)
{
    return Result::NotSupported; // only sounds apart from the call have a device of their own
}

int RealDeviceManager::SetSecondaryOutputDevice(IReference *device)
{
    IReference *audio = device ? device->QueryInterface(Iid::AudioDevice) : nullptr;
    if (!audio)
        return Result::InvalidArgument;
    const int result = static_cast<IAudioDevice *>(audio)->SetSecondaryDefault();
    audio->Release();
    return result;
}

IReference *RealDeviceManager::GetSecondaryInputDevice()
{
    return nullptr;
}

IReference *RealDeviceManager::GetSecondaryOutputDevice()
{
    // The secondary output among the devices listed now; one that went is none.
    const std::string id = SoundSelection::Instance().SecondaryOutput();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &entry : m_devices) {
        const SoundEndpoint &endpoint = AsDevice(entry.Get())->Endpoint();
        // An input does not match, even with the same id. The caller gets a new object in the
        // output role, with the listed index.
        if (endpoint.output && endpoint.id == id)
            return static_cast<IAudioDevice *>(new RealAudioDevice(
                endpoint, AsDevice(entry.Get())->GetIndex(), RealAudioDevice::Role::Output));
    }
    return nullptr;
}

} // namespace KavroSIP::Real
