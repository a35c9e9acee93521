#pragma once

#include "KavroSIP/call.h"
#include "KavroSIP/core.h"
#include "KavroSIP/coreconfig.h"
#include "KavroSIP/export.h"

namespace KavroSIP {

/// Supplies the stack's media objects. Until another is installed the network back end's
/// own serves; null leaves a core without media engine and calls without media interfaces. Media
/// objects travel as IReference; the media side casts them to its own interfaces.
class KVSIP_API IMediaProvider
{
public:
    virtual ~IMediaProvider() = default;
    /// The media engine of a running core, referenced, or null. Asked once per running
    /// core on its first media-engine request; the core keeps it until it shuts down.
    virtual IReference *CreateEngine(ICore *core, const CoreConfig &config) = 0;
    /// A media interface of a call (player, recorder, tone generator ...) that the call
    /// itself does not implement, referenced, or null.
    virtual IReference *QueryCallInterface(ICall *call, const char *iid) = 0;
    /// The call's video window, referenced, or null.
    virtual IReference *GetCallVideoWindow(ICall *call) = 0;
};

/// Installs a provider (not owned; null removes it) and answers the previous one.
KVSIP_API IMediaProvider *SetMediaProvider(IMediaProvider *provider);
KVSIP_API IMediaProvider *GetMediaProvider();

/// The network back end's media side (owned by the caller) in front of fallback (not owned;
/// may be null), which serves what it has no network form of: video, the engine switches and
/// the volume control. While keepFallbackAudio (may be null) answers true for a new engine,
/// the fallback's audio devices serve instead of the system's.
KVSIP_API IMediaProvider *CreateNetworkMediaProvider(
    IMediaProvider *fallback, bool (*keepFallbackAudio)());

} // namespace KavroSIP
