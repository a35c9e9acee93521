#pragma once

#include <QtCore/QString>

#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost {

/// The client's own minidump: on a fatal signal the process writes the signal, its id, the
/// time and the stack into "<seconds>-<pid>.dmp" of the dump folder and then dies of the
/// signal as it would have. The watchdog sends the file to the crash-report service.
class KSDIAGNOST_EXPORT CrashDump
{
public:
    CrashDump() = delete;

    /// Installs the handler once per process (a later call changes nothing); false when the
    /// folder cannot be made or the handler not installed.
    static bool Install(const QString &folder);
    /// The folder of the installed handler; empty when none is installed.
    static QString Folder();
};

} // namespace ks::diagnost
