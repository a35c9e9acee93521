#include <atomic>

#include "KavroSIP/backend.h"
#include "KavroSIP/mediaseam.h"
#include "real/media/realmediaprovider.h"
#include "sim/media/simmediaprovider.h"

namespace KavroSIP {

namespace {
// Until a provider is installed the back end's own media side serves.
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
    if (GetBackend() == Backend::Network)
        return &Real::RealMediaProvider::Instance();
    return &Sim::SimMediaProvider::Instance();
}

} // namespace KavroSIP
