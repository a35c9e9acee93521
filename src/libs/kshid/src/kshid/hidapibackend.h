#pragma once

#include "kshid/hidbackend.h"

namespace hid {

/// The system's HID interfaces through hidapi's hidraw back end.
class KSHID_EXPORT HidApiBackend final : public HidBackend
{
public:
    HidApiBackend();
    QList<HidInterfaceInfo> enumerate() override;
    std::unique_ptr<HidConnection> open(const QString &path) override;
};

} // namespace hid
