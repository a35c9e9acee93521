/*
 * Generates samples for tones and digits and attaches them to a call's sound, or to a device by
 * the key of its DeviceUse. PlayTone and PlayDtmf differ only in the source of the samples and in
 * repeating; Play replaces the current sound and opens the device, Stop undoes both.
 */
#include "real/media/realtonegenerator.h"

#include "KavroSIP/codes.h"
#include "base/text.h"
#include "real/media/callsound.h"
#include "real/media/calltaps.h"
#include "real/media/devicestream.h"

namespace KavroSIP::Real {

RealToneGenerator::RealToneGenerator(uint64_t call)
    : RefObject("ToneGenerator")
    , m_sound(call)
{
}

RealToneGenerator::RealToneGenerator(std::shared_ptr<DeviceUse> device)
    : RealToneGenerator(device->Key())
{
    m_device = std::move(device);
}

RealToneGenerator::~RealToneGenerator()
{
    m_sound.Take();
}

IReference *RealToneGenerator::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IToneGenerator>() : nullptr;
}

int RealToneGenerator::PlayTone(int tone)
{
    std::vector<int16_t> samples = Tones::Progress(tone);
    // A tone without samples is refused and leaves the current sound as it is; any other repeats
    // until Stop or the next sound.
    return samples.empty() ? Result::InvalidArgument : Play(std::move(samples), true);
}

int RealToneGenerator::PlayDtmf(const char *digits)
{
    std::vector<int16_t> samples = Tones::Dtmf(ReadText(digits));
    return samples.empty() ? Result::InvalidArgument : Play(std::move(samples), false);
}

int RealToneGenerator::Stop()
{
    m_sound.Take();
    if (m_device)
        m_device->Close();
    return Result::Ok;
}

int RealToneGenerator::Play(std::vector<int16_t> samples, bool loop)
{
    m_sound.Set(std::make_shared<CallSound>(std::move(samples), loop, nullptr));
    if (m_device)
        m_device->Open();
    return Result::Ok;
}

} // namespace KavroSIP::Real
