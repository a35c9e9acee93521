#include "sim/media/simdevicemanager.h"

#include <algorithm>

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/media/simaudiodevice.h"
#include "sim/media/simcodec.h"
#include "sim/media/simvideodevice.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimDeviceManager::SimDeviceManager(Test::Medium medium)
    : RefObject("DeviceManager")
    , m_medium(medium)
{
    Lock lock(World::Get().Mutex());
    Scan();
    for (const Test::MediaCodec &codec : Media().codecs) {
        if (codec.medium == m_medium)
            m_codecs.push_back(CSmartReference<ICodec>::Adopt(
                new SimCodec(codec.name, codec.description, codec.type)));
    }
    Media().managers.push_back(this);
}

SimDeviceManager::~SimDeviceManager()
{
    Lock lock(World::Get().Mutex());
    auto &managers = Media().managers;
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

IReference *SimDeviceManager::QueryInterface(const char *iid)
{
    if (World::Get().IsHidden(iid))
        return nullptr;
    if (m_medium == Test::Medium::Audio && SameIid(iid, Iid::AudioDeviceManager))
        return Give<IAudioDeviceManager>();
    return nullptr;
}

void SimDeviceManager::Scan()
{
    // Keeps the object of a device that is unchanged; a renamed device is a new object.
    std::vector<CSmartReference<IReference>> devices;
    int index = 0;
    for (const DeviceEntry &entry : Media().devices) {
        if (entry.medium != m_medium)
            continue;
        CSmartReference<IReference> kept;
        for (const auto &old : m_devices) {
            if (SameDevice(old.Get(), entry.info, index))
                kept = old;
        }
        if (!kept)
            kept = CSmartReference<IReference>::Adopt(NewDevice(entry.info, index));
        devices.push_back(kept);
        ++index;
    }
    m_devices.swap(devices);
}

bool SimDeviceManager::SameDevice(IReference *object, const Test::MediaDevice &info, int index)
{
    const Test::MediaDevice *old = nullptr;
    if (m_medium == Test::Medium::Audio)
        old = &static_cast<SimAudioDevice *>(static_cast<IAudioDevice *>(object))->Info();
    else
        old = &static_cast<SimVideoDevice *>(static_cast<IVideoCaptureDevice *>(object))->Info();
    return old->id == info.id && old->name == info.name && old->input == info.input &&
        old->output == info.output && old->capture == info.capture && old->render == info.render &&
        static_cast<IDevice *>(object)->GetIndex() == index;
}

IReference *SimDeviceManager::NewDevice(const Test::MediaDevice &info, int index)
{
    if (m_medium == Test::Medium::Audio)
        return static_cast<IAudioDevice *>(
            new SimAudioDevice(info, index, SimAudioDevice::Role::Plain));
    return static_cast<IVideoCaptureDevice *>(
        new SimVideoDevice(info, index, SimVideoDevice::Role::Plain));
}

int SimDeviceManager::AddPlugAndPlayHandler(IPlugAndPlayHandler *handler)
{
    if (!m_handlers.Add(handler))
        return Result::InvalidArgument;
    Lock lock(World::Get().Mutex());
    ++Media().settings.handlers;
    return Result::Ok;
}

int SimDeviceManager::RemovePlugAndPlayHandler(IPlugAndPlayHandler *handler)
{
    if (!m_handlers.Remove(handler))
        return Result::InvalidArgument;
    Lock lock(World::Get().Mutex());
    --Media().settings.handlers;
    return Result::Ok;
}

void SimDeviceManager::NotifyHandlers()
{
    m_handlers.Notify();
}

int SimDeviceManager::GetDeviceCount()
{
    Lock lock(World::Get().Mutex());
    return static_cast<int>(m_devices.size());
}

IReference *SimDeviceManager::GetDevice(int index)
{
    Lock lock(World::Get().Mutex());
    if (index < 0 || index >= static_cast<int>(m_devices.size()))
        return nullptr;
    CSmartReference<IReference> device = m_devices[static_cast<size_t>(index)];
    return device.Detach();
}

int SimDeviceManager::GetCodecCount()
{
    Lock lock(World::Get().Mutex());
    return static_cast<int>(m_codecs.size());
}

ICodec *SimDeviceManager::GetCodec(int index)
{
    Lock lock(World::Get().Mutex());
    if (index < 0 || index >= static_cast<int>(m_codecs.size()))
        return nullptr;
    CSmartReference<ICodec> codec = m_codecs[static_cast<size_t>(index)];
    return codec.Detach();
}

int SimDeviceManager::Rescan()
{
    Lock lock(World::Get().Mutex());
    ++Media().settings.rescans;
    Scan();
    return Result::Ok;
}

int SimDeviceManager::SetSecondary(IReference *device, bool input)
{
    Lock lock(World::Get().Mutex());
    std::string id;
    if (device) {
        const char *text = static_cast<IDevice *>(device)->GetId();
        id = text ? text : "";
    }
    (input ? Media().secondaryInput : Media().secondaryOutput) = id;
    return Result::Ok;
}

int SimDeviceManager::SetSecondaryInputDevice(IReference *device)
{
    return SetSecondary(device, true);
}

int SimDeviceManager::SetSecondaryOutputDevice(IReference *device)
{
    return SetSecondary(device, false);
}

IReference *SimDeviceManager::Secondary(bool input)
{
    Lock lock(World::Get().Mutex());
    const std::string &id = input ? Media().secondaryInput : Media().secondaryOutput;
    const DeviceEntry *entry = id.empty() ? nullptr : FindDevice(id);
    if (!entry || !(input ? entry->info.input : entry->info.output))
        return nullptr;
    int index = 0;
    for (const DeviceEntry &other : Media().devices) {
        if (&other == entry)
            break;
        if (other.medium == Test::Medium::Audio)
            ++index;
    }
    return static_cast<IAudioDevice *>(new SimAudioDevice(
        entry->info, index, input ? SimAudioDevice::Role::Input : SimAudioDevice::Role::Output));
}

IReference *SimDeviceManager::GetSecondaryInputDevice()
{
    return Secondary(true);
}

IReference *SimDeviceManager::GetSecondaryOutputDevice()
{
    return Secondary(false);
}

} // namespace KavroSIP::Sim
