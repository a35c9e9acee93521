#include <atomic>

#include "KavroSIP/mediaseam.h"

namespace KavroSIP {

namespace {
std::atomic<IMediaProvider *> s_provider { nullptr };
}

IMediaProvider *SetMediaProvider(IMediaProvider *provider)
{
    return s_provider.exchange(provider);
}

IMediaProvider *GetMediaProvider()
{
    return s_provider.load();
}

} // namespace KavroSIP
