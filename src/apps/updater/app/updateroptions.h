#pragma once

#include <QtCore/QCommandLineOption>
#include <QtCore/QList>
#include <QtCore/QString>

class QCommandLineParser;

namespace ks::updater {

/// The updater's command line: what the launcher parses, and the values read from it with
/// every double-quote character removed (the programs pass values in quotes).
class UpdaterOptions
{
public:
    static const QString Kill;
    static const QString CheckUpdate;
    static const QString PathToTmpDir;
    static const QString PathToApp;
    static const QString LogFile;
    static const QString DataPath;
    static const QString Executor;

    /// The options in the order the launcher is given them.
    static QList<QCommandLineOption> List();

    UpdaterOptions() = default;
    explicit UpdaterOptions(const QCommandLineParser &parser);

    bool kill = false;
    bool checkUpdate = false;
    QString pathToTmpDir;
    QString pathToApp;
    QString dataPath;
    QString executor;

    /// Check mode: asked to check for an update.
    bool IsCheckMode() const { return checkUpdate; }
    /// Install mode: started from a downloaded package to install it.
    bool IsInstallMode() const;

    /// The download folder: the value, relative ones below the folder above programFolder;
    /// empty when no value was given. Native separators.
    QString TmpDirPath(const QString &programFolder) const;
    /// The installed program's folder: an absolute value, else `defaultPath`. Native
    /// separators.
    QString AppPackagePath(const QString &defaultPath) const;

    static QString Unquoted(const QString &value);
};

} // namespace ks::updater
