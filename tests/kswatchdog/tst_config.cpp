/*
 * Checks how the watchdog's Config gathers its values from four sources: the [Server] group of
 * watchdog.ini, the command line, the client's settings.ini and the encrypted user data. The tests
 * write real files below a temporary data folder, load them through Config and compare the
 * corrected results. The data folder is process-wide state held by Application, so it is set again
 * before each test. The user data test also covers which file a value is read from and written to
 * once a profile folder is known.
 */
#include <QtCore/QCommandLineParser>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include "app/config.h"
#include "app/options.h"
#include "common/tools/aes.h"
#include "ksgui/app/application.h"
#include "support/temphome.h"

using ks::watchdog::Config;
using tools::cipher::AES;

using StringMap = QMap<QString, QString>;

class ConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_data = m_home->path() + QStringLiteral("/data");
        // Config finds its ini files through this static path. dataPathMovesTheFolders() changes
        // it, so each test has to start by pointing it at its own folder.
        common::app::Application::SetDataPath(m_data);
        m_profile = m_home->path() + QStringLiteral("/profile");
    }

    void cleanup() { m_home.reset(); }

    void serverSettingsAreCorrected_data()
    {
        // The text is placed below a [Server] header by the test, so a row holds only keys and
        // values, and an empty row stands for a file without any.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QList<qint64>>("expected");
        // idle, dumps, dumps size, archives, archives size, sending, timeout, retries
        QTest::newRow("defaults") << QString() << QList<qint64> { 7, 50, 20, 7, 100, 1, 60, 8 };
        // Small values are raised to a lower limit: an idle timeout of 1 becomes 5 and a sending
        // timeout of 1 becomes 30. DumpsMax is different, as 0 gives the default of 50.
        // ArchsRetryCount is absent and keeps its default of 8.
        QTest::newRow("low") << "IdleTimeout=1\nDumpsMax=0\nDumpsMaxSize=0\nArchsMax=0\n"
                                "ArchsMaxSize=0\nArchsMaxSending=0\nArchsTimeoutSending=1\n"
                             << QList<qint64> { 5, 50, 1, 1, 1, 1, 30, 8 };
        // Large values are cut to an upper limit, for example 100000 to 3600 for the idle timeout.
        // ArchsMaxSending is also bound by ArchsMax: 10 is asked for, but with 3 archives the
        // result is 3.
        QTest::newRow("high") << "IdleTimeout=100000\nDumpsMax=900\nDumpsMaxSize=5000\n"
                                 "ArchsMax=3\nArchsMaxSize=9999\nArchsMaxSending=10\n"
                                 "ArchsTimeoutSending=999999\nArchsRetryCount=3\n"
                              << QList<qint64> { 3600, 500, 1024, 3, 1024, 3, 172800, 3 };
        // A negative number is not treated alike everywhere. For the idle timeout -3 gives the
        // minimum of 5, while -1 for the dump size and the sending timeout gives the maximum, 1024
        // and 172800. Text that is no number gives the default. ArchsMax is corrected from 0 to 1
        // first, and the 5 for ArchsMaxSending is then held to that 1.
        QTest::newRow("negative and garbage")
            << "IdleTimeout=-3\nDumpsMax=abc\nArchsMax=0\nArchsMaxSending=5\n"
               "ArchsTimeoutSending=-1\nDumpsMaxSize=-1\n"
            << QList<qint64> { 5, 50, 1024, 1, 100, 1, 172800, 8 };
    }

    void serverSettingsAreCorrected()
    {
        QFETCH(QString, server);
        QFETCH(QList<qint64>, expected);
        QVERIFY(WriteText(m_data + QStringLiteral("/settings/watchdog.ini"),
            QStringLiteral("[Server]\n") + server));
        Config config;
        config.LoadServerSettings();
        // The order has to match the columns named in the data function, since the lists are
        // compared position by position.
        const QList<qint64> actual = { config.idleTimeout(), config.dumpsMax(),
            config.dumpsMaxSize(), config.archsMax(), config.archsMaxSize(),
            config.archsMaxSending(), config.archsTimeoutSending(), config.archsRetryCount() };
        QCOMPARE(actual, expected);
    }

    void switchesAndMask()
    {
        // The switches are written both as words and as digits, because either form has to be
        // understood.
        QVERIFY(WriteText(m_data + QStringLiteral("/settings/watchdog.ini"),
            QStringLiteral("[Server]\nAutoReport=false\nAutoArch=0\nAutoSend=true\n"
                           "DeleteAfterSend=1\nArchsFileMask=*.log\n")));
        Config config;
        config.LoadServerSettings();
        QVERIFY(!config.autoReport());
        QVERIFY(!config.autoArch());
        QVERIFY(config.autoSend());
        QVERIFY(config.deleteAfterSend());
        QCOMPARE(config.archsFileMask(), QStringLiteral("*.log"));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("userDataPath");
        QTest::addColumn<bool>("callProblem");
        QTest::addColumn<QStringList>("restartArguments");
        // One pair of surrounding quotes is taken off each value. Semicolons do not split a
        // restart argument, so "--x;;--y" stays one entry, and a value of only quotes stays in the
        // list as an empty argument.
        QTest::newRow("quoted values") << QStringList {
            "--userdatapath", "\"/home/a/profile\"", "--isCallProblem", "1", "--restartAppArgs",
            "\"--x;;--y\"", "--restartAppArgs", "\"\"", "--restartAppArgs=\"--callto=a;b\""
        } << "/home/a/profile" << true << QStringList { "--x;;--y", "", "--callto=a;b" };
        // Only "1" among the tested values counts as a call problem; the word "true" does not,
        // unlike in the ini switches.
        QTest::newRow("only quotes leave the value")
            << QStringList { "--userdatapath", "\"\"", "--isCallProblem", "true" } << QString()
            << false << QStringList();
        QTest::newRow("two is no call problem")
            << QStringList { "--isCallProblem", "2" } << QString() << false << QStringList();
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, userDataPath);
        QFETCH(bool, callProblem);
        QFETCH(QStringList, restartArguments);
        QCommandLineParser parser;
        parser.addOptions(ks::watchdog::Options());
        // parse() reports a failure through its result, whereas process() would end the test
        // program. It takes the first entry as the program's name and skips it, so one has to be
        // put in front.
        QVERIFY(parser.parse(QStringList { QStringLiteral("kswatchdog") } + arguments));
        Config config;
        config.LoadCommandLine(parser);
        QCOMPARE(config.userDataPath(), userDataPath);
        QCOMPARE(config.isCallProblem(), callProblem);
        QCOMPARE(config.restartAppArgs(), restartArguments);
    }

    void dataPathMovesTheFolders()
    {
        QCommandLineParser parser;
        parser.addOptions(ks::watchdog::Options());
        const QString elsewhere = m_home->path() + QStringLiteral("/elsewhere");
        QVERIFY(parser.parse({ QStringLiteral("kswatchdog"), QStringLiteral("--datapath"),
            QLatin1Char('"') + elsewhere + QLatin1Char('"') }));
        Config config;
        config.LoadCommandLine(parser);
        // Loading the command line moves the folder for the whole process, which is why the static
        // Application path is checked besides the one from Config.
        QCOMPARE(common::app::Application::settingsPath(), elsewhere + QStringLiteral("/settings"));
        QCOMPARE(config.WatchdogIniPath(), elsewhere + QStringLiteral("/settings/watchdog.ini"));
    }

    void uploadUrl_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from the client's settings")
            << "[Chat]\nfiles-api=https://files.example/v1\n"
            << "https://files.example/v1";
        QTest::newRow("missing") << "[Chat]\napi=x\n"
                                 << "https://files.kavro.example/";
        // The bracket of the IPv6 host is not closed, so the text does not parse as a URL and the
        // default address is used, just as for a missing key.
        QTest::newRow("not a URL") << "[Chat]\nfiles-api=\"http://[::1\"\n"
                                   << "https://files.kavro.example/";
    }

    void uploadUrl()
    {
        QFETCH(QString, settings);
        QFETCH(QString, expected);
        // This is the client's settings file, not the watchdog's own ini.
        QVERIFY(WriteText(m_data + QStringLiteral("/settings/settings.ini"), settings));
        QCOMPARE(Config().UploadUrl().toString(), expected);
    }

    void userInformationRoundTrips()
    {
        Config config;
        StringMap stored;
        QVERIFY(config.ReadUserInfo(stored));
        // Without any stored data the read still succeeds and fills in all ten names with empty
        // values, so a caller can rely on the keys being there.
        QCOMPARE(stored.keys().size(), 10);
        for (const QString &value : stored)
            QVERIFY(value.isEmpty());

        {
            // The block ends this QSettings object, which writes its values out before Config
            // reads the same file.
            QSettings ini(config.WatchdogIniPath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Data/d0"), AES::encryptPair("sip_user_id", "1001"));
            ini.setValue(QStringLiteral("Data/d5"), AES::encryptPair("product_id", "77"));
            // Stored under another name: does not decrypt as this one.
            ini.setValue(QStringLiteral("Data/d7"), AES::encryptPair("user_id", "5"));
        }
        StringMap values = { { "fio", "Анна" }, { "email", "anna@example.org" },
            { "sip_user_id", "9999" }, { "product_id", "77" } };
        // Without a list of keys the call stores the name and e-mail but leaves sip_user_id alone:
        // the file keeps 1001 although 9999 is passed.
        config.WriteUserInfo(values);
        StringMap read;
        config.ReadUserInfo(read);
        QCOMPARE(read.value(QStringLiteral("fio")), QStringLiteral("Анна"));
        QCOMPARE(read.value(QStringLiteral("email")), QStringLiteral("anna@example.org"));
        QCOMPARE(read.value(QStringLiteral("sip_user_id")), QStringLiteral("1001"));
        QCOMPARE(read.value(QStringLiteral("abonent_id")), QString());

        // With a profile the e-mail address and name come from it, the e-mail goes to it.
        config.setUserDataPath(m_profile);
        {
            QSettings profile(config.ProfileSettingsPath(), QSettings::IniFormat);
            profile.setValue(QStringLiteral("Data/d1"), AES::encryptPair("fio", "Profile Name"));
        }
        read.clear();
        config.ReadUserInfo(read);
        // The address saved earlier in the watchdog's ini is not used as a fallback when the
        // profile has none.
        QCOMPARE(read.value(QStringLiteral("email")), QString());
        QCOMPARE(read.value(QStringLiteral("fio")), QStringLiteral("Profile Name"));
        // The two keys now part ways: the e-mail is written to the profile, and the name to the
        // watchdog's ini. The checks below read the ini directly, where the old address remains
        // and the name has changed.
        config.WriteUserInfo({ { "email", "new@example.org" }, { "fio", "Name" } },
            { QStringLiteral("email"), QStringLiteral("fio") });
        read.clear();
        config.ReadUserInfo(read);
        QCOMPARE(read.value(QStringLiteral("email")), QStringLiteral("new@example.org"));
        const QSettings ini(config.WatchdogIniPath(), QSettings::IniFormat);
        const auto storedValue = [&ini](const char *name, const char *key) {
            QString value =
                AES::decryptPair(QLatin1String(name), ini.value(QLatin1String(key)).toString());
            // Null characters are dropped from the decrypted text, so the comparison is about the
            // visible characters only.
            return value.remove(QChar(0));
        };
        QCOMPARE(storedValue("email", "Data/d2"), QStringLiteral("anna@example.org"));
        QCOMPARE(storedValue("fio", "Data/d1"), QStringLiteral("Name"));
        // Only the keys asked for were written.
        QCOMPARE(storedValue("product_id", "Data/d5"), QStringLiteral("77"));
    }

private:
    static bool WriteText(const QString &path, const QString &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // write() returns -1 on failure, so an empty text with its result of 0 still counts as
        // written. The file is closed on return, which makes the content visible to the reader
        // that follows.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(text.toUtf8()) >= 0;
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QString m_data;
    QString m_profile;
};

QTEST_GUILESS_MAIN(ConfigTest)
#include "tst_config.moc"
