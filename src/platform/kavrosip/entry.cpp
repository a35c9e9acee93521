#include "KavroSIP/backend.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/factory.h"
#include "real/realfactory.h"
#include "sim/simfactory.h"
#include "sim/world.h"

// The one entry point of both back ends; the injected failures of the test controller
// apply to either.
extern "C" KVSIP_API int kvsip_get_interface(const char *iid, void **out)
{
    using namespace KavroSIP;
    if (!out)
        return Result::InvalidArgument;
    *out = nullptr;
    int code = 0;
    Sim::World &world = Sim::World::Get();
    if (world.TakeFailure("entry", &code))
        return code ? code : Result::Failed;
    if (world.TakeFailure("entry.null", nullptr))
        return Result::Ok;
    if (!SameIid(iid, Iid::Factory) || world.IsHidden(iid))
        return Result::NotSupported;
    if (GetBackend() == Backend::Network)
        *out = static_cast<IFactory *>(new Real::RealFactory(new Sim::SimFactory()));
    else
        *out = static_cast<IFactory *>(new Sim::SimFactory());
    return Result::Ok;
}
