#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// Listens to the sound of a call on the stack thread: each frame we send and each one we
/// receive (8 kHz mono), and the call's end.
class KVSIP_API IAudioTap
{
public:
    virtual ~IAudioTap() = default;
    virtual void Sent(const int16_t *samples, size_t count) = 0;
    virtual void Received(const int16_t *samples, size_t count) = 0;
    virtual void Ended() = 0;
};

/// A sound the call sends besides the microphone (a tone, a played file), mixed into each
/// frame on the stack thread.
class KVSIP_API IAudioSource
{
public:
    virtual ~IAudioSource() = default;
    /// Adds the next samples to a frame; false once the sound is over (it is then let go).
    virtual bool Mix(int16_t *samples, size_t count) = 0;
    /// The sound is over: played out, or its call ended.
    virtual void Finished() = 0;
};

/// The taps on the calls of the process, by call object id. Media objects of a call (the
/// recorder) attach from any thread; the call's audio stream feeds them on the stack thread,
/// over whatever dialog the call has at that moment.
namespace CallTaps {

void Attach(uint64_t call, std::shared_ptr<IAudioTap> tap);
void Detach(uint64_t call, const IAudioTap *tap);
void Sent(uint64_t call, const int16_t *samples, size_t count);
void Received(uint64_t call, const int16_t *samples, size_t count);
/// The call is over: its taps hear that, its sources finish, and all are let go.
void Ended(uint64_t call);

void Attach(uint64_t call, std::shared_ptr<IAudioSource> source);
/// Lets a source go without finishing it.
void Detach(uint64_t call, const IAudioSource *source);
/// Mixes the call's sources into a frame it sends; false when it has none.
bool MixSources(uint64_t call, int16_t *samples, size_t count);

} // namespace CallTaps

} // namespace KavroSIP::Real
