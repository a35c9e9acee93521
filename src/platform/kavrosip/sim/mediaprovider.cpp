#include <atomic>

#include "KavroSIP/mediaseam.h"
#include "sim/media/simmediaprovider.h"

namespace KavroSIP {

namespace {
// Until a provider is installed the simulated media side serves.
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
    return s_replaced.load() ? s_provider.load() : &Sim::SimMediaProvider::Instance();
}

} // namespace KavroSIP
