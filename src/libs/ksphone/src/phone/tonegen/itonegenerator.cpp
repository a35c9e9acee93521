/*
 * Maps a call tone and a locale to the tone the generator plays, as a pure lookup in which only
 * the ringback, failed, ended and overload tones vary by locale.
 */
#include "phone/tonegen/itonegenerator.h"

namespace ks::phone {

IToneGen::Tones IToneGenerator::GetLocalizedTone(ICall::Tones tone, Locale locale)
{
    // Index by locale: RU (and any unknown value), UK, US.
    const int column = (locale == UK) ? 1 : (locale == US) ? 2 : 0;
    switch (tone) {
    case ICall::Tones::DIALING:
    case ICall::Tones::PROCEEDING:
        return IToneGen::Dial;
    case ICall::Tones::ALERTING: {
        constexpr IToneGen::Tones ringback[] = { IToneGen::RingbackRU, IToneGen::RingbackUK,
            IToneGen::RingbackUS };
        // The arrays must keep the column order: ALERTING with US has column 2 and gives
        // RingbackUS, with UK column 1 and RingbackUK.
        return ringback[column];
    }
    case ICall::Tones::HOLD:
        return IToneGen::Hold;
    case ICall::Tones::INCOMING:
        return IToneGen::CallWaiting;
    case ICall::Tones::DROPPED:
        return IToneGen::Dropped;
    case ICall::Tones::FAILED: {
        constexpr IToneGen::Tones failed[] = { IToneGen::FailedRU, IToneGen::FailedUK,
            IToneGen::FailedUS };
        return failed[column];
    }
    case ICall::Tones::ENDED: {
        constexpr IToneGen::Tones ended[] = { IToneGen::EndedRU, IToneGen::EndedUK,
            IToneGen::EndedUS };
        return ended[column];
    }
    case ICall::Tones::OVERLOAD: {
        constexpr IToneGen::Tones overload[] = { IToneGen::CongestionRU, IToneGen::CongestionUK,
            IToneGen::CongestionUS };
        return overload[column];
    }
    // ToneGenerator reads NoTone as "disabled", so a tone that lands here does not count as
    // enabled there, even after EnableTone(tone, true).
    default:
        // RINGING is the ringtone, CANCELED is silent, NONE and the rest play nothing.
        return IToneGen::NoTone;
    }
}

} // namespace ks::phone
