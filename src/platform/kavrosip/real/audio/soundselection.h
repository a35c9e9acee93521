#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// The sound devices the user chose for the network back end's calls, by the system's
/// identifiers ("" is the system's default device of the direction), and the volume set
/// for each. Process-wide like the codec priorities: the device manager's devices change
/// it, and every running sound device follows it.
class KVSIP_API SoundSelection
{
public:
    struct Choice
    {
        std::string input;
        std::string output;
        double inputVolume = 1.0;
        double outputVolume = 1.0;
        /// The volume of every device that has one set (the others are at 1.0), for the
        /// sounds played on devices other than the call's.
        std::map<std::string, double> volumes;

        double VolumeOf(const std::string &id) const
        {
            const auto found = volumes.find(id);
            return found == volumes.end() ? 1.0 : found->second;
        }
    };
    using Listener = std::function<void(const Choice &)>;

    static SoundSelection &Instance();

    Choice Current() const;
    void SetInput(const std::string &id);
    void SetOutput(const std::string &id);
    /// The output for sounds apart from the call (the ringtone); "" is the system's default.
    std::string SecondaryOutput() const;
    void SetSecondaryOutput(const std::string &id);
    /// From 0.0 to 1.0; 1.0 until set.
    double Volume(const std::string &id) const;
    void SetVolume(const std::string &id, double volume);

    /// The listener hears every change of the devices in use or of their volumes, on the
    /// thread that made it; it must not call back into the selection. Unsubscribe waits
    /// for a call under way, so its owner may go right after.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

    /// Back to the system's defaults at full volume.
    void Reset();

private:
    Choice CurrentLocked() const;
    void Changed();

    mutable std::mutex m_mutex;
    std::string m_input;
    std::string m_output;
    std::string m_secondaryOutput;
    std::map<std::string, double> m_volumes;
    // Held while listeners run, so that Unsubscribe waits; taken before m_mutex, never after.
    std::recursive_mutex m_listenerMutex;
    std::map<int, Listener> m_listeners;
    int m_nextToken = 1;
};

} // namespace KavroSIP::Real
