#include "sim/media/simmediaprovider.h"

#include <string>

#include "sim/media/mediaworld.h"
#include "sim/media/simmediaengine.h"
#include "sim/media/simplayer.h"
#include "sim/media/simrecorder.h"
#include "sim/media/simtonegenerator.h"
#include "sim/media/simwindow.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

namespace {

bool Available()
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    return Media().engineAvailable;
}

std::string CallOwner(ICall *call)
{
    const auto *object = dynamic_cast<const Object *>(call);
    return "call:" + std::to_string(object ? object->Id() : 0);
}

} // namespace

SimMediaProvider &SimMediaProvider::Instance()
{
    static auto *provider = new SimMediaProvider();
    return *provider;
}

IReference *SimMediaProvider::CreateEngine(ICore *, const CoreConfig &)
{
    if (!Available())
        return nullptr;
    return static_cast<IMediaEngine *>(new SimMediaEngine());
}

IReference *SimMediaProvider::QueryCallInterface(ICall *call, const char *iid)
{
    if (!Available() || World::Get().IsHidden(iid))
        return nullptr;
    if (SameIid(iid, Iid::Player))
        return static_cast<IPlayer *>(new SimPlayer(CallOwner(call)));
    if (SameIid(iid, Iid::Recorder))
        return static_cast<IRecorder *>(new SimRecorder(CallOwner(call)));
    if (SameIid(iid, Iid::ToneGenerator))
        return static_cast<IToneGenerator *>(new SimToneGenerator(CallOwner(call)));
    return nullptr;
}

IReference *SimMediaProvider::GetCallVideoWindow(ICall *call)
{
    if (!Available())
        return nullptr;
    return new SimWindow(CallOwner(call), "Remote video");
}

} // namespace KavroSIP::Sim
