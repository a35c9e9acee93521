#include "useragent/media/caudiooutputdevice.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/smartreference.h"
#include "useragent/media/cplayer.h"
#include "useragent/media/ctonegenerator.h"

namespace KUA {

using Ref = KavroSIP::CSmartReference<KavroSIP::IReference>;

CAudioOutputDevice::CAudioOutputDevice(KavroSIP::IReference *device)
    : AudioDelegate(device)
{
}

IDevicePtr CAudioOutputDevice::Clone()
{
    return CloneDevice<CAudioOutputDevice>(*this);
}

KavroSIP::IReference *CAudioOutputDevice::QueryOutput(const char *iid) const
{
    const Ref output = Ref::Adopt(QueryStack(KavroSIP::Iid::AudioOutputDevice));
    return output ? output->QueryInterface(iid) : nullptr;
}

IPlayerPtr CAudioOutputDevice::CreatePlayer()
{
    const Ref player = Ref::Adopt(QueryOutput(KavroSIP::Iid::Player));
    return player ? IPlayerPtr(new CPlayer(player.Get())) : IPlayerPtr();
}

IPlayerPtr CAudioOutputDevice::StartPlaying(const QString &file, const PlayOptions *options)
{
    IPlayerPtr player = CreatePlayer();
    if (!player || player->Start(file, options) != KavroSIP::Result::Ok)
        return {};
    return player;
}

IPlayerPtr CAudioOutputDevice::StartPlaying(const QStringList &files, const PlayOptions *options)
{
    IPlayerPtr player = CreatePlayer();
    if (!player || player->Start(files, options) != KavroSIP::Result::Ok)
        return {};
    return player;
}

IToneGeneratorPtr CAudioOutputDevice::CreateToneGenerator()
{
    const Ref generator = Ref::Adopt(QueryOutput(KavroSIP::Iid::ToneGenerator));
    return generator ? IToneGeneratorPtr(new CToneGenerator(generator.Get())) : IToneGeneratorPtr();
}

} // namespace KUA
