#include <atomic>

#include "KavroSIP/backend.h"
#include "KavroSIP/mediaseam.h"
#include "real/media/realmediaprovider.h"
#include "sim/media/mediaworld.h"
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
    if (GetBackend() == Backend::Network) {
        // Video and the engine switches stay simulated; a test that scripted the
        // simulated audio devices keeps them.
        static auto *network =
            new Real::RealMediaProvider(Sim::SimMediaProvider::Instance(), &Sim::AudioScripted);
        return network;
    }
    return &Sim::SimMediaProvider::Instance();
}

} // namespace KavroSIP
