/*
 * Builds the command lines of the programs started after the updater: the client, or the
 * downloaded updater in install mode. The option names and quoting must match what UpdaterOptions
 * reads back.
 */
#include "app/queuedstart.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ks::updater {

namespace {

QString ProgramFolder(const QString &program)
{
    return QDir::toNativeSeparators(QFileInfo(program).absolutePath());
}

} // namespace

const QString QueuedStart::ClientName = QStringLiteral("kavro-solvek");
const QString QueuedStart::SkipUpdateOption = QStringLiteral("--skip-update");

QueuedStart QueuedStart::Client(const QString &executor, const QString &appPackagePath)
{
    QueuedStart start;
    start.program =
        !executor.isEmpty() ? executor : appPackagePath + QDir::separator() + ClientName;
    start.arguments = QStringList { SkipUpdateOption };
    start.workingFolder = ProgramFolder(start.program);
    return start;
}

QueuedStart QueuedStart::InstallRun(const QString &postExecPath, const QString &downloadPath,
    const QString &appPackagePath, const QString &dataPath, const QString &executor)
{
    QueuedStart start;
    start.program = QDir::toNativeSeparators(QDir::cleanPath(postExecPath));
    // Both paths are passed and "--check-update" is not, which is what IsInstallMode tests for.
    start.arguments = QStringList {
        QuotedOption(QStringLiteral("pathToTmpDir"), downloadPath),
        QuotedOption(QStringLiteral("pathToApp"), QDir::cleanPath(appPackagePath)),
        QuotedOption(QStringLiteral("datapath"), dataPath),
        QuotedOption(QStringLiteral("executor"), executor),
    };
    start.workingFolder = ProgramFolder(start.program);
    return start;
}

QString QueuedStart::QuotedOption(const QString &name, const QString &value)
{
    // For "pathToApp" and C:/My App this gives --pathToApp="C:\My App" on Windows. The two-value
    // arg fills both places in one pass, so a "%1" inside a path is left alone. An empty value
    // gives "" and is read back as empty.
    return QStringLiteral("--%1=\"%2\"").arg(name, QDir::toNativeSeparators(value));
}

} // namespace ks::updater
