/*
 * Answers the factory's version and creates cores, working from the state in World. The version is
 * read from the script on each call, so a scripted change shows at once, and hiding the factory
 * interface makes QueryInterface refuse it.
 */
#include "sim/simfactory.h"

#include "KavroSIP/codes.h"
#include "sim/dispatcher.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

SimFactory::SimFactory()
    : RefObject("Factory")
{
}

IReference *SimFactory::QueryInterface(const char *iid)
{
    if (World::Get().IsHidden(iid) || !SameIid(iid, Iid::Factory))
        return nullptr;
    return Give<IFactory>();
}

int SimFactory::GetVersion(uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision)
{
    // All four outputs are required; if one is null, none is written.
    if (!major || !minor || !build || !revision)
        return Result::InvalidArgument;
    World &world = World::Get();
    std::lock_guard<std::recursive_mutex> lock(world.Mutex());
    const uint32_t *version = world.Script().version;
    *major = version[0];
    *minor = version[1];
    *build = version[2];
    *revision = version[3];
    return Result::Ok;
}

ICore *SimFactory::CreateCore(CoreSettings *settings)
{
    Dispatcher::Entry entry;
    return SimCore::Create(settings);
}

} // namespace KavroSIP::Sim
