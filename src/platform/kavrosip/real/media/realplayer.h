#pragma once

#include <cstdint>
#include <memory>

#include "KavroSIP/media.h"
#include "base/object.h"
#include "real/media/callattachment.h"
#include "real/media/handlerslot.h"

namespace KavroSIP::Real {

class DeviceUse;
class CallSound;

/// The player of a network call: WAV files (16-bit PCM, any rate; the first channel)
/// played one after the other into the call's sound. The start record's second flag repeats
/// them until Call() stops them (as ringing asks); otherwise the handler hears when they
/// are over.
class RealPlayer final : public RefObject<IPlayer>
{
public:
    explicit RealPlayer(uint64_t call);
    /// On a device itself: plays or records on the device's stream while in use.
    explicit RealPlayer(std::shared_ptr<DeviceUse> device);
    ~RealPlayer() override;

    IReference *QueryInterface(const char *iid) override;
    int Start(const char *const *files, uint32_t count, const StartRecord *record) override;
    /// Whether it plays.
    bool QueryFlagA() override;
    bool QueryFlagB() override { return false; }
    /// Stops playing.
    int Call() override;
    bool QueryFlagC() override { return false; }
    bool QueryFlagD() override { return false; }

private:
    std::shared_ptr<DeviceUse> m_device; // goes after the sound or tap below
    std::shared_ptr<HandlerSlot<IEventHandler>> m_slot;
    CallAttachment<CallSound> m_sound;
};

} // namespace KavroSIP::Real
