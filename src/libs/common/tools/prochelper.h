#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools::process {

/// Finding processes of the current user by their executable file, and terminating one.
class KSCOMMON_EXPORT ProcHelper
{
public:
    /// The id of the first process of the current user, other than this one, that runs
    /// the executable at that absolute path; 0 when none (always for a bare file name).
    static quint32 FindProcessId(const QString &executable);
    /// As FindProcessId, among the children of parentId only.
    static quint32 FindChildProcessId(quint32 parentId, const QString &executable);
    /// Requests the process's termination once and returns without waiting; always true.
    /// This process and ids below 1 are never signalled.
    static bool Terminate(quint32 processId);
};

} // namespace tools::process
