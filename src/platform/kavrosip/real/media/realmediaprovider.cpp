#include "real/media/realmediaprovider.h"

#include "KavroSIP/media.h"
#include "real/media/realmediaengine.h"
#include "real/media/realplayer.h"
#include "real/media/realrecorder.h"
#include "real/media/realtonegenerator.h"
#include "sim/media/mediaworld.h"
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
    // A test that scripted the simulated audio devices keeps them.
    IReference *fallback = m_fallback.CreateEngine(core, config);
    if (Sim::AudioScripted())
        return fallback;
    // Engines travel as their IMediaEngine part.
    return static_cast<IMediaEngine *>(new RealMediaEngine(static_cast<IMediaEngine *>(fallback)));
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
