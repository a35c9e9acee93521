/*
 * Looks up processes by full executable path and requests their termination, leaving the system
 * work to desktop::Processes. Both lookups share findFirst, which returns 0 for a refused path as
 * well as for no match, so only the log tells the two apart.
 */
#include "common/tools/prochelper.h"

#include <QtCore/QDir>

#include "common/logger/logger.h"
#include "desktop/processes.h"

KS_LOG_CATEGORY("common.process");

namespace tools::process {

namespace {

quint32 findFirst(const QString &executable, qint64 parentId)
{
    // A bare name would match any program of that name, someone else's copy included.
    if (!QDir::isAbsolutePath(executable)) {
        LOG_WARN() << "Process lookup needs a full path, not '" << executable << "'";
        return 0;
    }
    // One result is enough, as only the first is used; the parent id is -1 when the caller named
    // no parent.
    const QList<desktop::ProcessInfo> found = desktop::Processes::Find(executable, 1, parentId);
    return found.isEmpty() ? 0 : quint32(found.first().pid);
}

} // namespace

quint32 ProcHelper::FindProcessId(const QString &executable)
{
    return findFirst(executable, -1);
}

quint32 ProcHelper::FindChildProcessId(quint32 parentId, const QString &executable)
{
    return findFirst(executable, parentId);
}

bool ProcHelper::Terminate(quint32 processId)
{
    if (!desktop::Processes::Terminate(processId))
        LOG_DEBUG() << "Terminate " << processId << " was not delivered";
    return true;
}

} // namespace tools::process
