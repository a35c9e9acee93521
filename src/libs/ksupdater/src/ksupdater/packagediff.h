#pragma once

#include <QtCore/QString>

#include "ksupdater/file.h"
#include "ksupdater/ksupdater_export.h"

namespace updater {

/// How a set of local files differs from a package: what the engine copies from the
/// installation, downloads, links and leaves out when it assembles the new version.
struct KSUPDATER_EXPORT PackageDiff
{
    FileList toCopy;
    FileList toDownload;
    FileList links;
    FileList toDelete;

    static PackageDiff Compute(const FileList &local, const FileList &server);

    /// Whether the local files differ from the package; an empty package never does.
    /// The differences are logged, each line after `logPrefix`.
    static bool IsChanged(const FileList &local, const FileList &server, const QString &logPrefix);
};

} // namespace updater
