/*
 * Builds the command lines with which the client starts its updater and its watchdog; nothing is
 * started here. Updater, DownloadedUpdater and ClearData each fill a HandOff with a program named
 * by its full path, its working folder and its arguments, while the two report functions give
 * argument lists alone. All of it is static and keeps no state, so the calls need no order.
 * IsInsideInstallation is a separate test for the caller; the builders do not run it.
 */
#include "libks/app/handoff.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ks::app {

namespace {

QStringList TrailingPaths(const HandOffPaths &paths)
{
    return { HandOffCommands::QuotedOption(QStringLiteral("pathToApp"), paths.packageFolder),
        HandOffCommands::QuotedOption(QStringLiteral("datapath"), paths.dataFolder),
        HandOffCommands::QuotedOption(QStringLiteral("executor"), paths.executable) };
}

// The report options in their fixed order: user data path, middle, callback. An empty path or
// callback name leaves its option out instead of writing an empty value.
QStringList UserAndCallback(
    const QString &userDataPath, const QString &callbackName, QStringList middle)
{
    QStringList arguments;
    if (!userDataPath.isEmpty())
        arguments << HandOffCommands::QuotedOption(QStringLiteral("userdatapath"), userDataPath);
    arguments << middle;
    if (!callbackName.isEmpty())
        arguments << HandOffCommands::QuotedOption(QStringLiteral("callback"), callbackName);
    return arguments;
}

} // namespace

QString HandOffCommands::QuotedOption(const QString &name, const QString &value)
{
    // Both values go in with one arg call, so a %1 inside a path is not taken for a placeholder.
    // On Windows, datapath with C:/ks/data gives --datapath="C:\ks\data".
    return QStringLiteral("--%1=\"%2\"").arg(name, QDir::toNativeSeparators(value));
}

bool HandOffCommands::IsInsideInstallation(const HandOffPaths &paths, const QString &folder)
{
    QDir root(paths.programFolder);
    if (!root.cdUp())
        return false;
    // Canonical paths have links and ".." resolved before the comparison. For a folder that does
    // not exist the path is empty, and the answer is false.
    const QString installation = root.canonicalPath();
    const QString candidate = QFileInfo(folder).canonicalFilePath();
    // The added slash makes the match end at a whole folder name: with /opt/ks as the
    // installation, /opt/ks/tmp and /opt/ks itself pass, /opt/ks2 does not.
    return !installation.isEmpty() && !candidate.isEmpty() &&
        (candidate + QLatin1Char('/')).startsWith(installation + QLatin1Char('/'));
}

HandOff HandOffCommands::Updater(const HandOffPaths &paths, const QStringList &leading)
{
    HandOff run;
    // By its full path: a program of that name in the working folder or on the search path
    // is not ours.
    run.workingDir = QDir::cleanPath(paths.programFolder);
    run.program = run.workingDir + QStringLiteral("/updater");
    run.arguments = leading;
    run.arguments << QStringLiteral("--check-update") << TrailingPaths(paths);
    return run;
}

HandOff HandOffCommands::DownloadedUpdater(const HandOffPaths &paths, const QString &packageFolder)
{
    HandOff run;
    run.workingDir = QDir::cleanPath(packageFolder);
    run.program = run.workingDir + QStringLiteral("/updater");
    run.arguments << QuotedOption(QStringLiteral("pathToTmpDir"), packageFolder)
                  << TrailingPaths(paths);
    return run;
}

HandOff HandOffCommands::ClearData(const HandOffPaths &paths, const QStringList &restartArguments)
{
    HandOff run;
    run.workingDir = QDir::cleanPath(paths.programFolder);
    run.program = run.workingDir + QStringLiteral("/kswatchdog");
    run.arguments << QStringLiteral("--clearData")
                  << QuotedOption(QStringLiteral("restartAppFilePath"), paths.executable);
    // Written without QuotedOption, which on Windows would turn a slash inside an argument into a
    // backslash.
    for (const QString &argument : restartArguments)
        run.arguments << QStringLiteral("--restartAppArgs=\"%1\"").arg(argument);
    run.arguments << QuotedOption(QStringLiteral("restartAppDirPath"), paths.programFolder)
                  << QuotedOption(QStringLiteral("datapath"), paths.dataFolder);
    return run;
}

QStringList HandOffCommands::ReportArguments(const QString &userDataPath, const QString &requestId,
    bool isCallProblem, const QString &callbackName)
{
    QStringList middle;
    if (!requestId.isEmpty())
        middle << QStringLiteral("--logrequestid=\"%1\"").arg(requestId);
    middle << QStringLiteral("--isCallProblem=\"%1\"").arg(isCallProblem ? 1 : 0);
    return UserAndCallback(userDataPath, callbackName, middle);
}

QStringList HandOffCommands::CrashReportArguments(
    const QString &userDataPath, const QString &callbackName)
{
    return UserAndCallback(userDataPath, callbackName, {});
}

} // namespace ks::app
