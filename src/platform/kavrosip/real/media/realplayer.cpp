/*
 * Turns WAV files into one run of samples and attaches it to a call's sound, or to a device
 * through the key of its DeviceUse. Start loads, replaces the current sound and opens the device;
 * Call takes the sound out and closes the device. The end of playing reaches the handler through
 * m_slot, which the sound knows only by a weak pointer.
 */
#include "real/media/realplayer.h"

#include <string>
#include <vector>

#include "KavroSIP/codes.h"
#include "base/text.h"
#include "real/audio/pcmconverter.h"
#include "real/audio/wavfile.h"
#include "real/media/callsound.h"
#include "real/media/calltaps.h"
#include "real/media/devicestream.h"

namespace KavroSIP::Real {

namespace {

/// A WAV file's sound at our rate; false when it is no file we can play.
bool Load(const std::string &path, std::vector<int16_t> &out)
{
    uint32_t rate = 0;
    const std::vector<int16_t> samples = ReadWav(path, &rate);
    PcmFormat format;
    format.rate = rate;
    if (samples.empty() || !format.IsValid())
        return false;
    PcmConverter converter(format);
    converter.FromDevice(
        reinterpret_cast<const uint8_t *>(samples.data()), samples.size() * 2, out);
    return true;
}

} // namespace

RealPlayer::RealPlayer(uint64_t call)
    : RefObject("Player")
    , m_slot(std::make_shared<HandlerSlot<IEventHandler>>())
    , m_sound(call)
{
}

RealPlayer::RealPlayer(std::shared_ptr<DeviceUse> device)
    : RealPlayer(device->Key())
{
    m_device = std::move(device);
}

RealPlayer::~RealPlayer()
{
    // The handler goes first, so that a sound ending meanwhile finds none to call.
    m_slot->Set(nullptr);
    m_sound.Take();
}

IReference *RealPlayer::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IPlayer>() : nullptr;
}

int RealPlayer::Start(const char *const *files, uint32_t count, const StartRecord *record)
{
    if (!files || count == 0 || !record || record->size != sizeof(StartRecord))
        return Result::InvalidArgument;
    // All files are loaded before anything changes, so a file that cannot be played leaves the
    // present sound running.
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < count; ++i) {
        if (!Load(ReadText(files[i]), samples))
            return Result::Failed;
    }
    // The old sound shares the slot and must be out before the new handler is in, or its end could
    // be reported to the wrong one.
    m_sound.Take();
    m_slot->Set(record->handler);
    std::weak_ptr<HandlerSlot<IEventHandler>> slot = m_slot;
    auto sound = std::make_shared<CallSound>(std::move(samples), record->secondFlag != 0, [slot] {
        HandlerSlot<IEventHandler>::Notify(slot, [](IEventHandler &h) { h.OnPlayFinished(); });
    });
    m_sound.Set(std::move(sound));
    if (m_device)
        m_device->Open();
    return Result::Ok;
}

bool RealPlayer::QueryFlagA()
{
    const std::shared_ptr<CallSound> sound = m_sound.Get();
    return sound && sound->IsPlaying();
}

int RealPlayer::Call()
{
    m_sound.Take();
    if (m_device)
        m_device->Close();
    return Result::Ok;
}

} // namespace KavroSIP::Real
