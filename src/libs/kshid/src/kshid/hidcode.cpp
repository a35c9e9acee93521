#include "kshid/hidcode.h"

namespace hid {

HidCode::HidCode()
    : cmdInit({ HidCommand() })
    , cmdRing({ { Led::Ring, Led::Online } })
    , cmdTalk({ { Led::Hook, Led::Online } })
    , cmdHold({ { Led::Hook, Led::Hold, Led::Online } })
    , cmdHoldMuted({ { Led::Hook, Led::Mute, Led::Hold, Led::Online } })
    , cmdMute({ { Led::Hook, Led::Mute, Led::Online } })
    , cmdFromTalkToRing({ { Led::Hook, Led::Ring, Led::Online } })
{
}

HidCode::~HidCode() = default;

bool HidCode::operator==(const HidCode &other) const
{
    return devUsagePage == other.devUsagePage && devUsageID == other.devUsageID &&
        inputPage == other.inputPage && outputPage == other.outputPage &&
        clickTypeOnEmptyCode == other.clickTypeOnEmptyCode && longDelay == other.longDelay &&
        cmdInit == other.cmdInit && cmdRing == other.cmdRing && cmdTalk == other.cmdTalk &&
        cmdHold == other.cmdHold && cmdHoldMuted == other.cmdHoldMuted &&
        cmdMute == other.cmdMute && cmdFromTalkToRing == other.cmdFromTalkToRing;
}

} // namespace hid
