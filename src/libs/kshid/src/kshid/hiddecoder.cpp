#include "kshid/hiddecoder.h"

namespace hid {

ClickType HidDecoder::getClickTypeFromData(const unsigned char *data, quint16 length)
{
    return decode(data, length, false);
}

bool HidDecoder::buildCommand(
    quint16 outputPage, const HidCommand &command, QList<QByteArray> &reports)
{
    return build(outputPage, command, reports, false);
}

} // namespace hid
