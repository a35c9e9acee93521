#include <atomic>
#include <cstdlib>
#include <cstring>

#include "KavroSIP/codes.h"
#include "KavroSIP/entryseam.h"
#include "KavroSIP/mediaseam.h"
#include "KavroSIP/test.h"
#include "sim/media/mediaworld.h"
#include "sim/media/simmediaprovider.h"
#include "sim/simfactory.h"
#include "sim/world.h"

namespace KavroSIP {

namespace Test {

namespace {
constexpr int Unset = -1;
std::atomic<int> s_backend { Unset };
} // namespace

bool ParseBackend(const char *text, Backend *backend)
{
    if (!text || !backend)
        return false;
    if (std::strcmp(text, "network") == 0)
        *backend = Backend::Network;
    else if (std::strcmp(text, "simulation") == 0)
        *backend = Backend::Simulation;
    else
        return false;
    return true;
}

void SetBackend(Backend backend)
{
    s_backend.store(static_cast<int>(backend));
}

Backend GetBackend()
{
    const int chosen = s_backend.load();
    if (chosen != Unset)
        return static_cast<Backend>(chosen);
    Backend fromEnvironment = Backend::Simulation;
    ParseBackend(std::getenv("KAVROSIP_BACKEND"), &fromEnvironment);
    return fromEnvironment;
}

} // namespace Test

namespace Sim {

namespace {

bool OverNetwork()
{
    return Test::GetBackend() == Test::Backend::Network;
}

// The injected failures and hidden interfaces of the controller apply to either back end.
int Entry(const char *iid, void **out)
{
    if (!out)
        return Result::InvalidArgument;
    *out = nullptr;
    int code = 0;
    World &world = World::Get();
    if (world.TakeFailure("entry", &code))
        return code ? code : Result::Failed;
    if (world.TakeFailure("entry.null", nullptr))
        return Result::Ok;
    if (!SameIid(iid, Iid::Factory) || world.IsHidden(iid))
        return Result::NotSupported;
    if (OverNetwork())
        *out = static_cast<IFactory *>(CreateNetworkFactory(new SimFactory()));
    else
        *out = static_cast<IFactory *>(new SimFactory());
    return Result::Ok;
}

/// The media side of the chosen back end, asked each time: network cores keep the simulated
/// video and engine switches, and the simulated audio devices once a test scripted them.
class BackendMediaProvider final : public IMediaProvider
{
public:
    IReference *CreateEngine(ICore *core, const CoreConfig &config) override
    {
        return Current().CreateEngine(core, config);
    }
    IReference *QueryCallInterface(ICall *call, const char *iid) override
    {
        return Current().QueryCallInterface(call, iid);
    }
    IReference *GetCallVideoWindow(ICall *call) override
    {
        return Current().GetCallVideoWindow(call);
    }

private:
    static IMediaProvider &Current()
    {
        if (!OverNetwork())
            return SimMediaProvider::Instance();
        // Never destroyed: engines made by it may outlive static destruction.
        static IMediaProvider *network =
            CreateNetworkMediaProvider(&SimMediaProvider::Instance(), &AudioScripted);
        return *network;
    }
};

bool Install()
{
    static BackendMediaProvider media;
    SetEntryPoint(&Entry);
    SetMediaProvider(&media);
    return true;
}

} // namespace

} // namespace Sim

} // namespace KavroSIP

// Referenced by the link option of KavroSIPSim, so that every program that links it has the
// simulation installed before main.
extern "C" const bool kvsip_simulation_installed = KavroSIP::Sim::Install();
