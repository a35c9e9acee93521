/*
 * Decides which objects serve a network call's media: its own recorder, player and tone generator,
 * tied to the call by its id, or whatever the fallback provider returns for other interfaces.
 * Engines are wrapped in a RealMediaEngine, unless the fallback's audio is to be kept.
 */
#include "real/media/realmediaprovider.h"

#include "KavroSIP/media.h"
#include "base/object.h"
#include "real/media/realmediaengine.h"
#include "real/media/realplayer.h"
#include "real/media/realrecorder.h"
#include "real/media/realtonegenerator.h"

namespace KavroSIP::Real {

RealMediaProvider::RealMediaProvider(IMediaProvider *fallback, bool (*keepFallbackAudio)())
    : m_fallback(fallback)
    , m_keepFallbackAudio(keepFallbackAudio)
{
}

IReference *RealMediaProvider::CreateEngine(ICore *core, const CoreConfig &config)
{
    IReference *fallback = m_fallback ? m_fallback->CreateEngine(core, config) : nullptr;
    // From here the fallback engine has one owner: the caller gets it as it is, or the new engine
    // adopts it.
    if (m_keepFallbackAudio && m_keepFallbackAudio())
        return fallback;
    // Engines travel as their IMediaEngine part.
    return static_cast<IMediaEngine *>(
        new RealMediaEngine(static_cast<IMediaEngine *>(fallback), config.dtmfPayloadType));
}

IReference *RealMediaProvider::QueryCallInterface(ICall *call, const char *iid)
{
    // A call that is null or no Object has no id to attach to and gets null, without asking the
    // fallback.
    const auto *object = dynamic_cast<const Object *>(call);
    if (!object)
        return nullptr;
    if (SameIid(iid, Iid::Recorder))
        return static_cast<IRecorder *>(new RealRecorder(object->Id()));
    if (SameIid(iid, Iid::Player))
        return static_cast<IPlayer *>(new RealPlayer(object->Id()));
    if (SameIid(iid, Iid::ToneGenerator))
        return static_cast<IToneGenerator *>(new RealToneGenerator(object->Id()));
    return m_fallback ? m_fallback->QueryCallInterface(call, iid) : nullptr;
}

IReference *RealMediaProvider::GetCallVideoWindow(ICall *call)
{
    return m_fallback ? m_fallback->GetCallVideoWindow(call) : nullptr;
}

} // namespace KavroSIP::Real
