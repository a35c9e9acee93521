#include "real/media/realmediaprovider.h"

#include "KavroSIP/media.h"
#include "real/media/realplayer.h"
#include "real/media/realrecorder.h"
#include "real/media/realtonegenerator.h"
#include "sim/media/simmediaprovider.h"
#include "sim/object.h"

namespace KavroSIP::Real {

RealMediaProvider::RealMediaProvider(IMediaProvider &fallback)
    : m_fallback(fallback)
{
}

RealMediaProvider &RealMediaProvider::Instance()
{
    static auto *provider = new RealMediaProvider(Sim::SimMediaProvider::Instance());
    return *provider;
}

IReference *RealMediaProvider::CreateEngine(ICore *core, const CoreConfig &config)
{
    return m_fallback.CreateEngine(core, config);
}

IReference *RealMediaProvider::QueryCallInterface(ICall *call, const char *iid)
{
    const auto *object = dynamic_cast<const Sim::Object *>(call);
    if (!object)
        return nullptr;
    if (SameIid(iid, Iid::Recorder))
        return static_cast<IRecorder *>(new RealRecorder(object->Id()));
    if (SameIid(iid, Iid::Player))
        return static_cast<IPlayer *>(new RealPlayer(object->Id()));
    if (SameIid(iid, Iid::ToneGenerator))
        return static_cast<IToneGenerator *>(new RealToneGenerator(object->Id()));
    return m_fallback.QueryCallInterface(call, iid);
}

IReference *RealMediaProvider::GetCallVideoWindow(ICall *call)
{
    return m_fallback.GetCallVideoWindow(call);
}

} // namespace KavroSIP::Real
