#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KavroSIP/media.h"
#include "base/object.h"
#include "real/media/callattachment.h"

namespace KavroSIP::Real {

class DeviceUse;
class CallSound;

/// The tone generator of a network call: call-progress tones and DTMF digits sent in the
/// call's sound (the far end hears them, a recording holds them). A new tone replaces the
/// one playing.
class RealToneGenerator final : public RefObject<IToneGenerator>
{
public:
    explicit RealToneGenerator(uint64_t call);
    /// On a device itself: plays or records on the device's stream while in use.
    explicit RealToneGenerator(std::shared_ptr<DeviceUse> device);
    ~RealToneGenerator() override;

    IReference *QueryInterface(const char *iid) override;
    int PlayTone(int tone) override;
    int PlayDtmf(const char *digits) override;
    int Stop() override;

private:
    int Play(std::vector<int16_t> samples, bool loop);

    std::shared_ptr<DeviceUse> m_device; // goes after the sound below
    CallAttachment<CallSound> m_sound;
};

} // namespace KavroSIP::Real
