#pragma once

#include <QtCore/QString>

namespace ks::diagnost {

/// Identifiers and file names of reports, unique within the process.
class ReportNames
{
public:
    /// Milliseconds since the epoch, or one more than the last identifier given out.
    static qint64 NextId();
    /// folder + "/" + the local time as "yyyyMMddHHmmss"; a second name within the same
    /// second gets "-2", "-3" and so on, so that two reports never share their files.
    static QString NewBaseName(const QString &folder);
};

} // namespace ks::diagnost
