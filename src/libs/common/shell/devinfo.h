#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common::shell {

/// A stable identifier of the computer: the serial number of the disk that holds the current
/// folder, or, when none can be read, the alternative identifier the program set, or else a
/// random identifier kept for the life of the process.
class KSCOMMON_EXPORT DeviceInfo
{
public:
    DeviceInfo() = delete;

    /// Queries the disk on every call; failures are logged, never reported.
    static QString GetSerialNumber();
    /// MD5 (32 lower-case hexadecimal digits) of the text immediately followed by the serial.
    static QString GetSerialNumberMD5Hash(const QString &text);
    /// Set once at start, before other threads ask for the serial number.
    static QString &GetAlternativeDeviceId();
    static void SetAlternativeDeviceId(const QString &id);
};

} // namespace common::shell
