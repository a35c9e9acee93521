/*
 * Builds the option list through two helpers, one for flags and one for options that take a value.
 * Some names, such as "callback" and "logrequestid", also serve as message prefixes in
 * messages.cpp, where they are spelled separately.
 */
#include "app/options.h"

namespace ks::watchdog {

namespace {

QCommandLineOption Switch(const char *name, const char *description)
{
    // With no value name given, the parser treats the option as a flag.
    return QCommandLineOption(QLatin1String(name), QLatin1String(description));
}

QCommandLineOption Value(const char *name, const char *description)
{
    // The value name makes the parser demand an argument; with the empty default, an option left
    // out reads as an empty string.
    return QCommandLineOption(
        QLatin1String(name), QLatin1String(description), QStringLiteral("string"), QString());
}

} // namespace

QList<QCommandLineOption> Options()
{
    return {
        Switch("kill", "Kill the app"),
        Switch("designMode", "GUI mode"),
        Switch("report", "Send report mode"),
        Value("datapath", "Application data directory"),
        Value("userdatapath", "Path to user data directory"),
        Value("callback", "z.erorov callback socket"),
        Value("logrequestid", "server log request id"),
        Value("isCallProblem", "call problem flag"),
        Switch("clearData", "Clear app folder"),
        Value("restartAppArgs", "application args to restart"),
        Value("restartAppDirPath", "path to application dir to restart"),
        Value("restartAppFilePath", "path to application file to restart"),
        Switch("crashReport", "Send crash report mode"),
    };
}

} // namespace ks::watchdog
