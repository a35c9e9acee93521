#include "real/media/realtonegenerator.h"

#include "KavroSIP/codes.h"
#include "real/media/callsound.h"
#include "real/media/calltaps.h"
#include "sim/text.h"

namespace KavroSIP::Real {

RealToneGenerator::RealToneGenerator(uint64_t call)
    : RefObject("ToneGenerator")
    , m_call(call)
{
}

RealToneGenerator::~RealToneGenerator()
{
    Stop();
}

IReference *RealToneGenerator::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IToneGenerator>() : nullptr;
}

int RealToneGenerator::PlayTone(int tone)
{
    std::vector<int16_t> samples = Tones::Progress(tone);
    return samples.empty() ? Result::InvalidArgument : Play(std::move(samples), true);
}

int RealToneGenerator::PlayDtmf(const char *digits)
{
    std::vector<int16_t> samples = Tones::Dtmf(Sim::ReadText(digits));
    return samples.empty() ? Result::InvalidArgument : Play(std::move(samples), false);
}

int RealToneGenerator::Stop()
{
    std::shared_ptr<CallSound> sound;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        sound.swap(m_sound);
    }
    if (sound)
        CallTaps::DetachSource(m_call, sound.get());
    return Result::Ok;
}

int RealToneGenerator::Play(std::vector<int16_t> samples, bool loop)
{
    Stop();
    auto sound = std::make_shared<CallSound>(std::move(samples), loop, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sound = sound;
    }
    CallTaps::AttachSource(m_call, sound);
    return Result::Ok;
}

} // namespace KavroSIP::Real
