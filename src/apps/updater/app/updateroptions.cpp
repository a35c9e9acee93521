/*
 * Declares the updater's command line and turns the parsed values into a run mode and usable
 * paths. Values lose their quotes once, in the constructor, so the other methods work on plain
 * text.
 */
#include "app/updateroptions.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>

namespace ks::updater {

const QString UpdaterOptions::Kill = QStringLiteral("kill");
const QString UpdaterOptions::CheckUpdate = QStringLiteral("check-update");
const QString UpdaterOptions::PathToTmpDir = QStringLiteral("pathToTmpDir");
const QString UpdaterOptions::PathToApp = QStringLiteral("pathToApp");
const QString UpdaterOptions::LogFile = QStringLiteral("logfile");
const QString UpdaterOptions::DataPath = QStringLiteral("datapath");
const QString UpdaterOptions::Executor = QStringLiteral("executor");

// Options with a value name expect a value; "kill" and "check-update" are plain switches.
// "logfile" is listed so that the parser accepts it, though the constructor does not keep it.
QList<QCommandLineOption> UpdaterOptions::List()
{
    const QString value = QStringLiteral("string");
    return {
        QCommandLineOption(Kill, QStringLiteral("Kill the app")),
        QCommandLineOption(CheckUpdate, QStringLiteral("Check update")),
        QCommandLineOption(PathToTmpDir, QStringLiteral("Path to temporary downloads"), value),
        QCommandLineOption(PathToApp, QStringLiteral("Application package path"), value),
        QCommandLineOption(LogFile, QStringLiteral("Log file path"), value),
        QCommandLineOption(DataPath, QStringLiteral("Application data directory"), value),
        QCommandLineOption(Executor, QStringLiteral("Application binary path"), value),
    };
}

UpdaterOptions::UpdaterOptions(const QCommandLineParser &parser)
    : kill(parser.isSet(Kill))
    , checkUpdate(parser.isSet(CheckUpdate))
    , pathToTmpDir(Unquoted(parser.value(PathToTmpDir)))
    , pathToApp(Unquoted(parser.value(PathToApp)))
    , dataPath(Unquoted(parser.value(DataPath)))
    , executor(Unquoted(parser.value(Executor)))
{
}

bool UpdaterOptions::IsInstallMode() const
{
    // "--check-update" wins over the paths, and one path alone is not enough for an installation.
    return !checkUpdate && !pathToTmpDir.isEmpty() && !pathToApp.isEmpty();
}

QString UpdaterOptions::TmpDirPath(const QString &programFolder) const
{
    if (pathToTmpDir.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(pathToTmpDir))
        return QDir::toNativeSeparators(QDir::cleanPath(pathToTmpDir));
    // A relative path counts from the parent of the program's folder: "tmp" with C:/App/bin gives
    // C:\App\tmp on Windows.
    return QDir::toNativeSeparators(
        QDir::cleanPath(programFolder + QStringLiteral("/../") + pathToTmpDir));
}

QString UpdaterOptions::AppPackagePath(const QString &defaultPath) const
{
    // Unlike the download path, a relative application path is not resolved but passed over for
    // the default.
    if (!pathToApp.isEmpty() && QDir::isAbsolutePath(pathToApp))
        return QDir::toNativeSeparators(pathToApp);
    return QDir::toNativeSeparators(defaultPath);
}

// Undoes QueuedStart::QuotedOption, whose quotes can arrive as part of the value. If they stayed,
// isAbsolutePath would fail on "C:\App" because of the leading quote.
QString UpdaterOptions::Unquoted(const QString &value)
{
    QString result = value;
    result.remove(QLatin1Char('"'));
    return result;
}

} // namespace ks::updater
