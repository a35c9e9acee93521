/*
 * Presents one sound endpoint as a device object in a fixed role: input, output or plain.
 * QueryInterface leads from it to the other roles and to the players, tone generators and
 * recorders that work on the device itself. Default choices and volumes are kept in SoundSelection
 * and levels in SoundLevels, looked up by the endpoint's id, so separate objects for one endpoint
 * give matching answers.
 */
#include "real/media/realaudiodevice.h"

#include <algorithm>
#include <memory>

#include "KavroSIP/codes.h"
#include "real/audio/soundlevels.h"
#include "real/audio/soundselection.h"
#include "real/media/devicestream.h"
#include "real/media/realplayer.h"
#include "real/media/realrecorder.h"
#include "real/media/realtonegenerator.h"

namespace KavroSIP::Real {

namespace {

/// What a device answers in its role: its input's, its output's, or (plain) both's.
template<class T>
T ByRole(RealAudioDevice::Role role, T input, T output, T plain)
{
    // Without a default label a compiler can warn when a new role is not handled; Plain leaves the
    // switch for the final return.
    switch (role) {
    case RealAudioDevice::Role::Input:
        return input;
    case RealAudioDevice::Role::Output:
        return output;
    case RealAudioDevice::Role::Plain:
        break;
    }
    return plain;
}

} // namespace

RealAudioDevice::RealAudioDevice(SoundEndpoint endpoint, int index, Role role)
    : RefObject("AudioDevice")
    , m_endpoint(std::move(endpoint))
    , m_index(index)
    , m_role(role)
{
}

bool RealAudioDevice::Serves(Role role) const
{
    // Any role but Input is answered with the output flag; Facet() is asked only for Input or
    // Output.
    return role == Role::Input ? m_endpoint.input : m_endpoint.output;
}

IReference *RealAudioDevice::Facet(Role role)
{
    if (!Serves(role))
        return nullptr;
    // An object never changes its role: asked for the one it has it gives itself, otherwise a new
    // object built from the same endpoint and index. A plain device therefore makes a new object
    // on each such query.
    if (role == m_role)
        return Give<IAudioDevice>();
    return static_cast<IAudioDevice *>(new RealAudioDevice(m_endpoint, m_index, role));
}

IReference *RealAudioDevice::QueryInterface(const char *iid)
{
    if (SameIid(iid, Iid::Device) || SameIid(iid, Iid::AudioDevice))
        return Give<IAudioDevice>();
    if (SameIid(iid, Iid::AudioInputDevice))
        return Facet(Role::Input);
    if (SameIid(iid, Iid::AudioOutputDevice))
        return Facet(Role::Output);
    // Sounds played and recorded on the device itself: ringtones, progress tones, a
    // recording from the microphone. Each object opens the device only while it is in use.
    if (SameIid(iid, Iid::Player) && m_role == Role::Output)
        return static_cast<IPlayer *>(
            new RealPlayer(std::make_shared<DeviceUse>(m_endpoint.id, false)));
    // Each query makes its own DeviceUse and so its own key, which keeps the sounds of a player
    // and a tone generator on one device apart.
    if (SameIid(iid, Iid::ToneGenerator) && m_role == Role::Output)
        return static_cast<IToneGenerator *>(
            new RealToneGenerator(std::make_shared<DeviceUse>(m_endpoint.id, false)));
    if (SameIid(iid, Iid::Recorder) && m_role == Role::Input)
        return static_cast<IRecorder *>(
            new RealRecorder(std::make_shared<DeviceUse>(m_endpoint.id, true)));
    // A plain device ends here for players, tone generators and recorders too: the caller must
    // first ask for its input or output device and query that.
    return nullptr;
}

const char *RealAudioDevice::GetId()
{
    // An empty id means the system's default device and is shown to callers as MapperId. The
    // pointer is into this object's own string, so it must not outlive the object.
    return m_endpoint.id.empty() ? MapperId : m_endpoint.id.c_str();
}

const char *RealAudioDevice::GetName()
{
    return m_endpoint.name.c_str();
}

int RealAudioDevice::GetIndex()
{
    return m_index;
}

bool RealAudioDevice::IsDefault()
{
    const SoundSelection::Choice choice = SoundSelection::Instance().Current();
    const bool input = m_endpoint.input && choice.input == m_endpoint.id;
    const bool output = m_endpoint.output && choice.output == m_endpoint.id;
    // A plain device counts as default if either direction is chosen: an endpoint chosen for input
    // alone answers true as Input and as Plain, but false as Output.
    return ByRole(m_role, input, output, input || output);
}

int RealAudioDevice::SetDefault()
{
    // A plain device becomes the default of every direction it has.
    SoundSelection &selection = SoundSelection::Instance();
    // Each test rules out the opposite role instead of asking for its own, which lets Plain pass
    // both. A direction the endpoint lacks is skipped, and the result is still Ok.
    if (m_role != Role::Output && m_endpoint.input)
        selection.SetInput(m_endpoint.id);
    if (m_role != Role::Input && m_endpoint.output)
        selection.SetOutput(m_endpoint.id);
    return Result::Ok;
}

bool RealAudioDevice::QueryDeviceFlagA()
{
    return true; // present: a device that went is left out of the next scan
}

bool RealAudioDevice::QueryDeviceFlagB()
{
    return false;
}

double RealAudioDevice::GetVolume()
{
    // Looked up by id without a direction, so the input and output objects of one endpoint share a
    // volume.
    return SoundSelection::Instance().Volume(m_endpoint.id);
}

void RealAudioDevice::SetVolume(double volume)
{
    SoundSelection::Instance().SetVolume(m_endpoint.id, volume);
}

int RealAudioDevice::GetLevel()
{
    // The level of what goes through the device now: a call's sound or one of its own.
    const int input = m_endpoint.input ? SoundLevels::Get(m_endpoint.id, true) : 0;
    const int output = m_endpoint.output ? SoundLevels::Get(m_endpoint.id, false) : 0;
    // With an input level of 10 and an output level of 40, the Input object answers 10 and the
    // plain one 40.
    return ByRole(m_role, input, output, std::max(input, output));
}

int RealAudioDevice::QueryAudioValue()
{
    return m_role == Role::Input ? 1 : (m_role == Role::Output ? 2 : 0);
}

bool RealAudioDevice::QueryAudioFlagA()
{
    return false;
}

bool RealAudioDevice::IsSecondaryDefault()
{
    return m_endpoint.output && m_role != Role::Input &&
        SoundSelection::Instance().SecondaryOutput() == m_endpoint.id;
}

int RealAudioDevice::SetSecondaryDefault()
{
    // The secondary default exists for output only, so an Input object is refused even when its
    // endpoint can also play; IsSecondaryDefault() answers false in the same cases.
    if (!m_endpoint.output || m_role == Role::Input)
        return Result::NotSupported;
    SoundSelection::Instance().SetSecondaryOutput(m_endpoint.id);
    return Result::Ok;
}

void RealAudioDevice::SetInputValue(double value)
{
    m_inputValue.store(value);
}

double RealAudioDevice::GetInputValueA()
{
    return m_inputValue.load();
}

bool RealAudioDevice::QueryInputFlag()
{
    return m_role == Role::Input;
}

bool RealAudioDevice::QueryAudioFlagB()
{
    return false;
}

double RealAudioDevice::GetInputValueB()
{
    return GetInputValueA();
}

} // namespace KavroSIP::Real
