#include <atomic>

#include "KavroSIP/mediaseam.h"
#include "real/media/realmediaprovider.h"

namespace KavroSIP {

namespace {
// Until a provider is installed the network back end's own media side serves.
std::atomic<bool> s_replaced { false };
std::atomic<IMediaProvider *> s_provider { nullptr };
} // namespace

IMediaProvider *SetMediaProvider(IMediaProvider *provider)
{
    IMediaProvider *previous = GetMediaProvider();
    s_provider.store(provider);
    s_replaced.store(true);
    return previous;
}

IMediaProvider *GetMediaProvider()
{
    if (s_replaced.load())
        return s_provider.load();
    static auto *network = new Real::RealMediaProvider(nullptr, nullptr);
    return network;
}

IMediaProvider *CreateNetworkMediaProvider(IMediaProvider *fallback, bool (*keepFallbackAudio)())
{
    return new Real::RealMediaProvider(fallback, keepFallbackAudio);
}

} // namespace KavroSIP
