#include <atomic>

#include "KavroSIP/codes.h"
#include "KavroSIP/entryseam.h"
#include "KavroSIP/factory.h"
#include "real/realfactory.h"

namespace KavroSIP {

namespace {
std::atomic<EntryPoint> s_entry { nullptr };
} // namespace

EntryPoint SetEntryPoint(EntryPoint entry)
{
    return s_entry.exchange(entry);
}

IFactory *CreateNetworkFactory(IFactory *identity)
{
    return new Real::RealFactory(identity);
}

} // namespace KavroSIP

// The library's one back end is the network's; only an installed entry point hands out
// another stack.
extern "C" KVSIP_API int kvsip_get_interface(const char *iid, void **out)
{
    using namespace KavroSIP;
    if (const EntryPoint installed = s_entry.load())
        return installed(iid, out);
    if (!out)
        return Result::InvalidArgument;
    *out = nullptr;
    if (!SameIid(iid, Iid::Factory))
        return Result::NotSupported;
    *out = static_cast<IFactory *>(CreateNetworkFactory(nullptr));
    return Result::Ok;
}
