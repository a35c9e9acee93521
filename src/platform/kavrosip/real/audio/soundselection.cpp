/*
 * Holds one process-wide choice of devices and volumes and pushes a full copy of it to the
 * subscribers when it changes. A setter alters the state under m_mutex, lets that go, then calls
 * Changed(), which takes m_listenerMutex and reads the state afresh. The secondary output stands
 * apart: setting it notifies nobody, so it has to be asked for.
 */
#include "real/audio/soundselection.h"

#include <algorithm>

namespace KavroSIP::Real {

SoundSelection &SoundSelection::Instance()
{
    // Never destroyed: sound devices may still unsubscribe while the process ends.
    static auto *selection = new SoundSelection();
    return *selection;
}

// The caller holds m_mutex already; it is not recursive, so locking it here again would deadlock.
SoundSelection::Choice SoundSelection::CurrentLocked() const
{
    Choice choice { m_input, m_output, 1.0, 1.0, m_volumes };
    choice.inputVolume = choice.VolumeOf(m_input);
    choice.outputVolume = choice.VolumeOf(m_output);
    return choice;
}

SoundSelection::Choice SoundSelection::Current() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return CurrentLocked();
}

void SoundSelection::SetInput(const std::string &id)
{
    {
        // The inner block frees m_mutex before Changed(), which locks it again through Current().
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_input == id)
            return;
        m_input = id;
    }
    Changed();
}

void SoundSelection::SetOutput(const std::string &id)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Choosing the device already in use returns here, so listeners are not called for
        // nothing.
        if (m_output == id)
            return;
        m_output = id;
    }
    Changed();
}

std::string SoundSelection::SecondaryOutput() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_secondaryOutput;
}

void SoundSelection::SetSecondaryOutput(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_secondaryOutput = id;
}

double SoundSelection::Volume(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_volumes.find(id);
    return it == m_volumes.end() ? 1.0 : it->second;
}

void SoundSelection::SetVolume(const std::string &id, double volume)
{
    // Values out of range go to the nearer end: 1.7 is stored as 1.0, -0.2 as 0.0.
    const double clamped = std::clamp(volume, 0.0, 1.0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_volumes[id] = clamped;
    }
    // Any device's volume matters: a ringtone may be sounding on a device other than the call's.
    Changed();
}

int SoundSelection::Subscribe(Listener listener)
{
    // The new listener is not called here: it hears the next change, and the state at the start
    // comes from Current().
    std::lock_guard<std::recursive_mutex> guard(m_listenerMutex);
    const int token = m_nextToken++;
    m_listeners.emplace(token, std::move(listener));
    return token;
}

void SoundSelection::Unsubscribe(int token)
{
    std::lock_guard<std::recursive_mutex> guard(m_listenerMutex);
    m_listeners.erase(token);
}

void SoundSelection::Reset()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_input.clear();
        m_output.clear();
        m_secondaryOutput.clear();
        m_volumes.clear();
    }
    Changed();
}

void SoundSelection::Changed()
{
    // Read under the listeners' lock, so that listeners hear changes in the order made.
    std::lock_guard<std::recursive_mutex> guard(m_listenerMutex);
    const Choice choice = Current();
    for (const auto &entry : m_listeners)
        entry.second(choice);
}

} // namespace KavroSIP::Real
