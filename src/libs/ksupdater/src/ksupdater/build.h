#pragma once

#include <QtCore/QString>

#include "ksupdater/ksupdater_export.h"

namespace updater {

/// The system whose packages a release channel is asked for.
class KSUPDATER_EXPORT Build
{
public:
    /// "linux": the folder of this system's builds in the channel's index addresses.
    static QString OSName();
    /// The distribution's version, for logs; it enters no address.
    static QString OSVersion();
    /// "x64" on a 64-bit system, else "x86".
    static QString Platform();
};

} // namespace updater
