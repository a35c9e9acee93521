#pragma once

#include "KavroSIP/mediaseam.h"

namespace KavroSIP::Real {

/// The media side of network calls: their recorders, players and tone generators work on
/// the call's real sound, and the engine's audio device manager lists the system's sound
/// devices. What has no network form yet (video, the engine switches) comes from the
/// provider it stands in front of, if any.
class RealMediaProvider final : public IMediaProvider
{
public:
    /// fallback may be null. keepFallbackAudio (may be null): whether the fallback's own
    /// audio devices serve instead (a test scripted them); asked for each new engine.
    RealMediaProvider(IMediaProvider *fallback, bool (*keepFallbackAudio)());

    IReference *CreateEngine(ICore *core, const CoreConfig &config) override;
    IReference *QueryCallInterface(ICall *call, const char *iid) override;
    IReference *GetCallVideoWindow(ICall *call) override;

private:
    IMediaProvider *m_fallback;
    bool (*m_keepFallbackAudio)();
};

} // namespace KavroSIP::Real
