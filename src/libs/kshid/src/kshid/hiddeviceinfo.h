#pragma once

#include <QtCore/QString>

#include "kshid/hidcode.h"

#include <kshid/kshid_export.h>

namespace hid {

/// One chosen headset interface and its model.
struct KSHID_EXPORT HidDeviceInfo
{
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 releaseNumber = 0;
    QString productName;
    /// The platform path of the HID interface (a hidraw node).
    QString path;
    HidCode codes;
};

} // namespace hid
