#pragma once

#include "kshid/hiddecoderbase.h"

namespace hid {

/// The decoder the reader uses: every changed input element counts, whatever its page,
/// and LEDs are looked up in the headset collection's own elements.
class KSHID_EXPORT HidDecoder : public HidDecoderBase
{
    Q_OBJECT

public:
    using HidDecoderBase::HidDecoderBase;

    ClickType getClickTypeFromData(const unsigned char *data, quint16 length) override;
    bool buildCommand(
        quint16 outputPage, const HidCommand &command, QList<QByteArray> &reports) override;
};

} // namespace hid
