#pragma once

#include <QtCore/QString>

#include <ksupdater/ksupdater_export.h>

namespace updater {

/// Implemented by the program that installs an update: runs its own preparation as the
/// first installation step, on a worker thread, and may stop the installation.
class KSUPDATER_EXPORT IAppCallback
{
public:
    virtual ~IAppCallback() = default;
    /// 0 lets the installation go on; any other value stops it and becomes the error code.
    virtual int BeforeInstall(const QString &downloadPath, const QString &localPackagePath) = 0;
};

} // namespace updater
