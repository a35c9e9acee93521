#include <QtCore/QCommandLineParser>
#include <QtTest/QtTest>

#include "app/options.h"
#include "core/installer.h"
#include "support/temphome.h"

using ks::installer::Installer;

/// The command line as the engine receives it, and as the log shows it.
class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void optionsReachTheEngine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // desktop, autostart, run after, import, chrome, proxy, silent, uninstall, auto-remove
        QTest::addColumn<QList<bool>>("flags");

        using Flags = QList<bool>;
        QTest::newRow("interactive keeps the engine's defaults")
            << QStringList { "--sh" }
            << Flags { true, true, true, true, false, false, false, false, true };
        QTest::newRow("interactive ignores the silent-only choices")
            << QStringList { "--chrome", "--proxy=http://h:1", "--noremove" }
            << Flags { true, true, true, true, false, false, false, false, false };
        QTest::newRow("silent turns off what is not given")
            << QStringList { "--silent" }
            << Flags { false, false, false, false, false, false, true, false, true };
        QTest::newRow("silent with every choice")
            << QStringList { "--silent", "--sh", "--st", "-r", "-i", "--cc", "--outlook" }
            << Flags { true, true, true, true, true, false, true, false, true };
        QTest::newRow("silent uninstall without removal")
            << QStringList { "--silent", "--uninstall", "--noremove" }
            << Flags { false, false, false, false, false, false, true, true, false };
    }

    void optionsReachTheEngine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QList<bool>, flags);
        kstest::TempHome home;
        QCommandLineParser parser;
        parser.addOptions(ks::installer::Options());
        QVERIFY2(
            parser.parse(QStringList { "installer" } + arguments), qPrintable(parser.errorText()));
        Installer engine;
        ks::installer::ApplyOptions(engine, parser);
        const QList<bool> actual { engine.DesktopShortcut(), engine.RunOnSystemStart(),
            engine.RunAfterInstall(), engine.ImportUserData(), engine.InstallChromeEx(),
            engine.UseProxy(), engine.SilentMode(), engine.UninstallMode(),
            engine.AutoRemoveMode() };
        QCOMPARE(actual, flags);
        QVERIFY(engine.StartMenuShortcut());
    }

    void proxyOption_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("auth");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");

        QTest::newRow("user and password") << "http://anna:p%40ss@proxy.example:3128"
                                           << "proxy.example" << 3128 << true << "anna"
                                           << "p@ss";
        QTest::newRow("no port") << "proxy.example"
                                 << "proxy.example" << -1 << false << ""
                                 << "";
        QTest::newRow("no user") << "socks5://10.0.0.1:1080"
                                 << "10.0.0.1" << 1080 << false << ""
                                 << "";
    }

    void proxyOption()
    {
        QFETCH(QString, value);
        kstest::TempHome home;
        QCommandLineParser parser;
        parser.addOptions(ks::installer::Options());
        QVERIFY(parser.parse({ "installer", "--silent", "--ps", value }));
        Installer engine;
        ks::installer::ApplyOptions(engine, parser);
        QVERIFY(engine.UseProxy());
        QTEST(engine.ProxyHost(), "host");
        QTEST(engine.ProxyPort(), "port");
        QTEST(engine.UseProxyAuth(), "auth");
        QTEST(engine.ProxyLogin(), "login");
        QTEST(engine.ProxyPassword(), "password");
    }

    void theLogNeverShowsTheProxyPassword_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("logged");

        QTest::newRow("equals form")
            << QStringList { "installer", "--silent", "--proxy=http://u:secret@h:1" }
            << QStringList { "installer", "--silent", "--proxy=http://u:***@h:1" };
        QTest::newRow("separate value, short name")
            << QStringList { "installer", "-ps", "http://u:secret@h:1", "-r" }
            << QStringList { "installer", "-ps", "http://u:***@h:1", "-r" };
        QTest::newRow("no password") << QStringList { "installer", "--proxy", "http://h:1" }
                                     << QStringList { "installer", "--proxy", "http://h:1" };
    }

    void theLogNeverShowsTheProxyPassword()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, logged);
        const QStringList shown = ks::installer::LoggableArguments(arguments);
        QCOMPARE(shown, logged);
        QVERIFY(!shown.join(' ').contains(QStringLiteral("secret")));
    }
};

QTEST_GUILESS_MAIN(OptionsTest)
#include "tst_options.moc"
