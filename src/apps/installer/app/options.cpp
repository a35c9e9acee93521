#include "app/options.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QUrl>

#include "core/iinstaller.h"

namespace ks::installer {

namespace {

QCommandLineOption Switch(const QStringList &names, const char *description)
{
    return QCommandLineOption(names, QLatin1String(description));
}

QString MaskPassword(const QString &value)
{
    QUrl url = QUrl::fromUserInput(value);
    if (url.password().isEmpty())
        return value;
    url.setPassword(QStringLiteral("***"));
    return url.toString();
}

bool IsProxyOption(const QString &argument)
{
    QString name = argument;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name == QLatin1String("proxy") || name == QLatin1String("ps");
}

} // namespace

QList<QCommandLineOption> Options()
{
    return {
        Switch({ QStringLiteral("kill") }, "Kill the app"),
        Switch({ QStringLiteral("uninstall") }, "Uninstall mode"),
        Switch({ QStringLiteral("silent") }, "Silent mode"),
        Switch({ QStringLiteral("noremove") }, ""),
        QCommandLineOption({ QStringLiteral("l"), QStringLiteral("language") },
            QStringLiteral("Lang"), QStringLiteral("language")),
        Switch({ QStringLiteral("sh") }, "Desktop shortcut"),
        Switch({ QStringLiteral("st") }, "Run on system restart"),
        Switch({ QStringLiteral("r") }, "Run after install"),
        Switch({ QStringLiteral("import"), QStringLiteral("i") }, "Import user data"),
        Switch({ QStringLiteral("chrome"), QStringLiteral("cc") }, "Install Chrome extension"),
        Switch({ QStringLiteral("outlook"), QStringLiteral("co") }, "Install Outlook extension"),
        QCommandLineOption({ QStringLiteral("proxy"), QStringLiteral("ps") },
            QStringLiteral("Proxy"), QStringLiteral("proxy")),
    };
}

void ApplyOptions(IInstaller &engine, const QCommandLineParser &parser)
{
    engine.ForceAutoRemove(!parser.isSet(QStringLiteral("noremove")));
    engine.ForceUninstallMode(parser.isSet(QStringLiteral("uninstall")));
    const bool silent = parser.isSet(QStringLiteral("silent"));
    engine.ForceSilentMode(silent);
    if (!silent)
        return;
    engine.SetDesktopShortcut(parser.isSet(QStringLiteral("sh")));
    engine.SetRunOnSystemStart(parser.isSet(QStringLiteral("st")));
    engine.SetRunAfterInstall(parser.isSet(QStringLiteral("r")));
    engine.SetImportUserData(parser.isSet(QStringLiteral("import")));
    engine.SetInstallChromeEx(parser.isSet(QStringLiteral("chrome")));
    const bool proxy = parser.isSet(QStringLiteral("proxy"));
    engine.SetUseProxy(proxy);
    if (!proxy)
        return;
    const QUrl url = QUrl::fromUserInput(parser.value(QStringLiteral("proxy")), QString());
    engine.SetProxyHost(url.host(QUrl::FullyDecoded));
    engine.SetProxyPort(url.port(-1));
    const QString user = url.userName(QUrl::FullyDecoded);
    if (user.isEmpty()) {
        engine.SetUseProxyAuth(false);
        return;
    }
    engine.SetUseProxyAuth(true);
    engine.SetProxyLogin(user);
    engine.SetProxyPassword(url.password(QUrl::FullyDecoded));
}

QStringList LoggableArguments(const QStringList &arguments)
{
    QStringList result;
    bool nextIsProxy = false;
    for (const QString &argument : arguments) {
        if (nextIsProxy) {
            result.append(MaskPassword(argument));
            nextIsProxy = false;
            continue;
        }
        const int equals = argument.indexOf(QLatin1Char('='));
        if (argument.startsWith(QLatin1Char('-')) && equals > 0 &&
            IsProxyOption(argument.left(equals))) {
            result.append(argument.left(equals + 1) + MaskPassword(argument.mid(equals + 1)));
            continue;
        }
        nextIsProxy = argument.startsWith(QLatin1Char('-')) && IsProxyOption(argument);
        result.append(argument);
    }
    return result;
}

} // namespace ks::installer
