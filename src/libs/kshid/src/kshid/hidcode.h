#pragma once

#include <QtCore/QList>

#include "kshid/kshid_export.h"

namespace hid {

/// What a button report means for the call.
enum class ClickType : qint32 {
    None = -1,
    Mute = 0,
    Click = 1,
    Reject = 2,
};

/// LED usages lit together; every other LED is off, and an empty command turns all off.
using HidCommand = QList<quint16>;
/// Commands written one after another.
using HidCommandList = QList<HidCommand>;

/// LED usages of the LED page that the headset table names by word.
namespace Led {
constexpr quint16 Mute = 0x09;
constexpr quint16 Hook = 0x17;
constexpr quint16 Ring = 0x18;
constexpr quint16 Hold = 0x20;
constexpr quint16 Mic = 0x21;
constexpr quint16 Online = 0x2A;
} // namespace Led

/// What one headset model needs: where its telephony interface lies, on which pages its
/// buttons report and its lights are driven, how an empty report reads, whether it needs
/// a slow settling read, and the light commands of each call state.
class KSHID_EXPORT HidCode
{
public:
    HidCode();
    HidCode(const HidCode &) = default;
    HidCode &operator=(const HidCode &) = default;
    virtual ~HidCode();

    bool operator==(const HidCode &other) const;
    bool operator!=(const HidCode &other) const { return !(*this == other); }

    quint16 devUsagePage = 0x000B;
    quint16 devUsageID = 0x0005;
    quint16 inputPage = 0x000B;
    quint16 outputPage = 0x0008;
    ClickType clickTypeOnEmptyCode = ClickType::None;
    bool longDelay = false;
    HidCommandList cmdInit;
    HidCommandList cmdRing;
    HidCommandList cmdTalk;
    HidCommandList cmdHold;
    HidCommandList cmdHoldMuted;
    HidCommandList cmdMute;
    HidCommandList cmdFromTalkToRing;
};

} // namespace hid
