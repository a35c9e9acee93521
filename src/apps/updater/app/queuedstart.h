#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::updater {

/// A program the updater has started after it has ended: the client again, or the
/// downloaded updater in install mode.
struct QueuedStart
{
    QString program;
    QStringList arguments;
    QString workingFolder;

    static const QString ClientName; // "kavro-solvek"
    static const QString SkipUpdateOption; // "--skip-update"

    /// The client with "--skip-update": `executor` when given, else the client in the
    /// installed program folder.
    static QueuedStart Client(const QString &executor, const QString &appPackagePath);
    /// The downloaded updater, in install mode over the installed program folder.
    static QueuedStart InstallRun(const QString &postExecPath, const QString &downloadPath,
        const QString &appPackagePath, const QString &dataPath, const QString &executor);
    /// "--name=" and the value in double quotes, in native separators, as one argument.
    static QString QuotedOption(const QString &name, const QString &value);
};

} // namespace ks::updater
