#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "KavroSIP/audioio.h"
#include "real/audio/audioring.h"

#include <KavroSIP/export.h>

class QThread;

namespace KavroSIP::Real {

class DeviceAudioWorker;

/// A sound device of the system as Qt Multimedia lists it.
struct KVSIP_API SoundDevice
{
    std::string id; // the system's identifier, stable across runs
    std::string name;
    bool isDefault = false;
};

/// Sound from and to the system's devices through Qt Multimedia. The devices are opened,
/// read and fed on a media thread of this object's own (Qt's audio objects work on the
/// thread that made them, which needs an event loop); the stack thread's frames go through
/// two rings, so neither thread waits for the other and the GUI thread is not involved.
/// Without a device (a machine without sound) it hears silence and plays into nothing.
class KVSIP_API DeviceAudio final : public IAudioIo
{
public:
    /// What the device is for: a call's sound both ways, following the user's choice, or
    /// one direction of one device only (sounds played or recorded on the device itself).
    enum class Use { Call, InputOnly, OutputOnly };

    /// Empty identifiers: the system's default device of each direction. For a call, from the
    /// next change of the user's choice (SoundSelection) on, it follows that choice.
    DeviceAudio(const std::string &input, const std::string &output, Use use = Use::Call);
    ~DeviceAudio() override;

    void Capture(int16_t *samples, size_t count) override;
    void Play(const int16_t *samples, size_t count) override;

    /// The input and output it was last told to use ("": the default), for diagnostics.
    std::pair<std::string, std::string> Requested() const;

    /// Whether Qt Multimedia can be asked at all (it needs the application object).
    static bool Usable();
    /// The system's devices; empty without sound or without the application object. Ask on
    /// the thread that owns the application object or on a thread with an event loop.
    static std::vector<SoundDevice> Inputs();
    static std::vector<SoundDevice> Outputs();

private:
    AudioRing m_captured;
    AudioRing m_toPlay;
    std::unique_ptr<QThread> m_thread;
    DeviceAudioWorker *m_worker = nullptr; // lives on m_thread
    int m_subscription = 0;
    mutable std::mutex m_requestedMutex;
    std::pair<std::string, std::string> m_requested;
};

} // namespace KavroSIP::Real
