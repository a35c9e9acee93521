#include "sim/media/simaudiodevice.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/media/simplayer.h"
#include "sim/media/simrecorder.h"
#include "sim/media/simtonegenerator.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimAudioDevice::SimAudioDevice(const Test::MediaDevice &info, int index, Role role)
    : SimDeviceBase("AudioDevice", info, index, role)
{
}

IReference *SimAudioDevice::Facet(Role role)
{
    if (!(role == Role::Input ? m_info.input : m_info.output))
        return nullptr;
    if (role == m_role)
        return Give<IAudioDevice>();
    auto *facet = new SimAudioDevice(m_info, m_index, role);
    return static_cast<IAudioDevice *>(facet);
}

IReference *SimAudioDevice::QueryInterface(const char *iid)
{
    if (World::Get().IsHidden(iid))
        return nullptr;
    if (SameIid(iid, Iid::Device) || SameIid(iid, Iid::AudioDevice))
        return Give<IAudioDevice>();
    if (SameIid(iid, Iid::AudioInputDevice))
        return Facet(Role::Input);
    if (SameIid(iid, Iid::AudioOutputDevice))
        return Facet(Role::Output);
    if (SameIid(iid, Iid::Player) && m_role == Role::Output)
        return static_cast<IPlayer *>(new SimPlayer(m_id));
    if (SameIid(iid, Iid::ToneGenerator) && m_role == Role::Output)
        return static_cast<IToneGenerator *>(new SimToneGenerator(m_id));
    if (SameIid(iid, Iid::Recorder) && m_role == Role::Input)
        return static_cast<IRecorder *>(new SimRecorder(m_id));
    return nullptr;
}

bool SimAudioDevice::IsDefault()
{
    Lock lock(World::Get().Mutex());
    const MediaState &media = Media();
    switch (m_role) {
    case Role::Input:
        return media.defaultInput == m_id;
    case Role::Output:
        return media.defaultOutput == m_id;
    case Role::Plain:
        break;
    }
    return media.defaultInput == m_id || media.defaultOutput == m_id;
}

int SimAudioDevice::SetDefault()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("setDefault"))
        return failure;
    DeviceEntry *entry = FindDevice(m_id);
    if (!entry)
        return Result::InvalidState;
    ++entry->setDefaultCalls;
    if (m_role != Role::Output && entry->info.input)
        Media().defaultInput = m_id;
    if (m_role != Role::Input && entry->info.output)
        Media().defaultOutput = m_id;
    return Result::Ok;
}

bool SimAudioDevice::QueryDeviceFlagA()
{
    Lock lock(World::Get().Mutex());
    return FindDevice(m_id) != nullptr; // present
}

bool SimAudioDevice::QueryDeviceFlagB()
{
    return false;
}

double SimAudioDevice::GetVolume()
{
    Lock lock(World::Get().Mutex());
    const DeviceEntry *entry = FindDevice(m_id);
    return entry ? entry->volume : 0.0;
}

void SimAudioDevice::SetVolume(double volume)
{
    Lock lock(World::Get().Mutex());
    if (DeviceEntry *entry = FindDevice(m_id))
        entry->volume = volume < 0.0 ? 0.0 : (volume > 1.0 ? 1.0 : volume);
}

int SimAudioDevice::GetLevel()
{
    Lock lock(World::Get().Mutex());
    const DeviceEntry *entry = FindDevice(m_id);
    return entry ? entry->level : 0;
}

int SimAudioDevice::QueryAudioValue()
{
    return m_role == Role::Input ? 1 : (m_role == Role::Output ? 2 : 0);
}

bool SimAudioDevice::QueryAudioFlagA()
{
    return false;
}

bool SimAudioDevice::IsSecondaryDefault()
{
    Lock lock(World::Get().Mutex());
    const MediaState &media = Media();
    if (m_role == Role::Input)
        return media.secondaryInput == m_id;
    if (m_role == Role::Output)
        return media.secondaryOutput == m_id;
    return media.secondaryInput == m_id || media.secondaryOutput == m_id;
}

int SimAudioDevice::SetSecondaryDefault()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("setDefault"))
        return failure;
    DeviceEntry *entry = FindDevice(m_id);
    if (!entry || !entry->info.output)
        return Result::NotSupported;
    Media().secondaryOutput = m_id;
    return Result::Ok;
}

void SimAudioDevice::SetInputValue(double value)
{
    Lock lock(World::Get().Mutex());
    if (DeviceEntry *entry = FindDevice(m_id))
        entry->inputValue = value;
}

double SimAudioDevice::GetInputValueA()
{
    Lock lock(World::Get().Mutex());
    const DeviceEntry *entry = FindDevice(m_id);
    return entry ? entry->inputValue : 0.0;
}

bool SimAudioDevice::QueryInputFlag()
{
    return m_role == Role::Input;
}

bool SimAudioDevice::QueryAudioFlagB()
{
    return false;
}

double SimAudioDevice::GetInputValueB()
{
    return GetInputValueA();
}

} // namespace KavroSIP::Sim
