#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "libks/libks_export.h"

namespace ks::app {

/// A companion program to start: the updater or the watchdog, with its command line.
struct LIBKS_EXPORT HandOff
{
    QString program;
    QStringList arguments;
    QString workingDir;
};

/// The folders and files the command lines of the companion programs name.
struct LIBKS_EXPORT HandOffPaths
{
    /// The client executable.
    QString executable;
    QString programFolder;
    QString packageFolder;
    QString dataFolder;
};

/// The command lines the client hands to the updater and the watchdog. A value is one
/// argument: the option, "=", the value in double quotes, paths in native separators.
class LIBKS_EXPORT HandOffCommands
{
public:
    static QString QuotedOption(const QString &name, const QString &value);

    /// Whether the folder lies in the installation (the program folder's parent), the only
    /// place an updater is started from.
    static bool IsInsideInstallation(const HandOffPaths &paths, const QString &folder);
    /// The updater next to the client: check for an update and install it.
    static HandOff Updater(const HandOffPaths &paths, const QStringList &leading);
    /// An updater that came with a downloaded package, in that folder.
    static HandOff DownloadedUpdater(const HandOffPaths &paths, const QString &packageFolder);
    /// The watchdog clears the data and starts the client again with its arguments, one
    /// option per argument.
    static HandOff ClearData(const HandOffPaths &paths, const QStringList &restartArguments);
    /// The leading arguments of a report run of the watchdog.
    static QStringList ReportArguments(const QString &userDataPath, const QString &requestId,
        bool isCallProblem, const QString &callbackName);
    static QStringList CrashReportArguments(
        const QString &userDataPath, const QString &callbackName);
};

} // namespace ks::app
