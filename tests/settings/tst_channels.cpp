/*
 * Checks how the update address follows from the current channel name and two maps of channels,
 * one predefined and one custom. The tests write YAML into a temporary home, load it into a new
 * Config and read the address back. The last argument of loadConfigFile tells the layers apart:
 * false for the program's file, true for the user's, which is laid over it and so has to be loaded
 * second.
 */
#include <QtTest/QtTest>

#include "settings/config/config.h"
#include "support/temphome.h"

namespace {

// The entry bare is a map without an address and odd isn't a map, so a row can select a channel
// that exists but has no address to give.
const QByteArray kProgramFile = "channels:\n"
                                "  current: production\n"
                                "  predefined:\n"
                                "    production: {updateUrl: https://up.test/production}\n"
                                "    canary: {updateUrl: https://up.test/canary}\n"
                                "    bare: {note: no address}\n"
                                "    odd: text\n";

} // namespace

class TestChannels : public QObject
{
    Q_OBJECT

    kstest::TempHome m_home;

    // Returns an empty string when the file can't be opened or is written short. Using a name
    // again overwrites the earlier file, so a file has to be loaded before its name is reused.
    QString file(const QString &name, const QByteArray &yaml)
    {
        const QString path = m_home.path() + QLatin1Char('/') + name;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(yaml) != yaml.size())
            return QString();
        // The destructor of out closes the file on return, so the bytes are flushed before the
        // caller loads them.
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_home.isValid()); }

    void resolvesTheCurrentChannel_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("expected");

        QTest::newRow("program file")
            << kProgramFile << QByteArray() << "https://up.test/production";
        QTest::newRow("canary") << kProgramFile << QByteArray("channels: {current: canary}")
                                << "https://up.test/canary";
        QTest::newRow("custom only")
            << kProgramFile
            << QByteArray("channels: {current: mine, custom: {mine: {updateUrl: https://me}}}")
            << "https://me";
        // The user file names no channel, so production stays current; the name is in both maps
        // and the custom entry is taken.
        QTest::newRow("custom wins over predefined")
            << kProgramFile
            << QByteArray("channels: {custom: {production: {updateUrl: https://mine}}}")
            << "https://mine";
        // The name gone is in neither map. The fallback reads the predefined production even
        // though a custom entry has the same name.
        QTest::newRow("unknown falls back to predefined production")
            << kProgramFile
            << QByteArray("channels: {current: gone, custom: {production: {updateUrl: https://"
                          "mine}}}")
            << "https://up.test/production";
        QTest::newRow("channel without address")
            << kProgramFile << QByteArray("channels: {current: bare}")
            << "https://up.test/production";
        QTest::newRow("channel not a map") << kProgramFile << QByteArray("channels: {current: odd}")
                                           << "https://up.test/production";
        // With no production to fall back on the address is empty; canary isn't taken in its
        // place.
        QTest::newRow("no production")
            << QByteArray("channels: {current: x, predefined: {canary: {updateUrl: https://c}}}")
            << QByteArray() << QString();
        QTest::newRow("address directly under channels is ignored")
            << QByteArray("channels: {updateUrl: https://direct}") << QByteArray() << QString();
        QTest::newRow("address without scheme stays relative")
            << kProgramFile
            << QByteArray("channels: {current: r, custom: {r: {updateUrl: host/p}}}") << "host/p";
    }

    void resolvesTheCurrentChannel()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, user);
        QFETCH(QString, expected);

        Config config;
        QVERIFY(loadConfigFile(&config, file(QStringLiteral("program.yml"), program), false));
        // Rows without user text check the program file alone.
        if (!user.isEmpty())
            QVERIFY(loadConfigFile(&config, file(QStringLiteral("user.yml"), user), true));
        QCOMPARE(config.channels()->updateUrl(), QUrl(expected));
        QCOMPARE(config.channels()->property("updateUrl").toUrl(), QUrl(expected));
    }

    void signalsOnlyOnChange()
    {
        Config config;
        QSignalSpy url(config.channels(), &ChannelConfig::updateUrlChanged);
        QSignalSpy current(config.channels(), &ChannelConfig::currentChannelChanged);

        QVERIFY(loadConfigFile(&config, file(QStringLiteral("program.yml"), kProgramFile), false));
        QCOMPARE(url.size(), 1);
        QCOMPARE(url.takeFirst().at(0).toUrl(), QUrl("https://up.test/production"));
        QCOMPARE(current.size(), 1);

        // Another channel name with the same address: no address change.
        QVERIFY(loadConfigFile(
            &config, file(QStringLiteral("same.yml"), "channels: {current: bare}"), true));
        // This spy is never emptied, so the count includes the first load. The url spy was emptied
        // by takeFirst, so it shows signals since then.
        QCOMPARE(current.size(), 2);
        QVERIFY(url.isEmpty());

        QVERIFY(loadConfigFile(
            &config, file(QStringLiteral("canary.yml"), "channels: {current: canary}"), true));
        QCOMPARE(url.size(), 1);
        QCOMPARE(url.takeFirst().at(0).toUrl(), QUrl("https://up.test/canary"));

        // A file that doesn't name the channels leaves them alone.
        QVERIFY(
            loadConfigFile(&config, file(QStringLiteral("log.yml"), "log: {level: info}"), true));
        QVERIFY(url.isEmpty());
        QCOMPARE(config.channels()->current(), QStringLiteral("canary"));
    }

    // The load still succeeds: the predefined map in a user file is passed over, not reported as a
    // failure.
    void userCannotChangePredefined()
    {
        Config config;
        QVERIFY(loadConfigFile(&config, file(QStringLiteral("program.yml"), kProgramFile), false));
        QVERIFY(loadConfigFile(&config,
            file(QStringLiteral("user.yml"),
                "channels: {predefined: {production: {updateUrl: https://evil}}}"),
            true));
        QCOMPARE(config.channels()->updateUrl(), QUrl("https://up.test/production"));
    }
};

QTEST_GUILESS_MAIN(TestChannels)
#include "tst_channels.moc"
