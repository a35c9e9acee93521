#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::app {

/// Where a start goes: one debug line per phase of the start, with the milliseconds since
/// the process began ("Start-up: <phase> at <ms> ms"). The phases before the log file is
/// open are held and written when it is.
class LIBKS_EXPORT StartupTrace
{
public:
    /// Notes a phase now. Each phase is written once; a second mark of it is ignored.
    static void Mark(const QString &phase);
    /// The log is open: writes the held phases, and the later ones as they come.
    static void StartWriting();
    /// Milliseconds since the process began (its start as the kernel noted it).
    static qint64 SinceProcessStart();
};

} // namespace ks::app
