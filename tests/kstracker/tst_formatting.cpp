#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>
#include <QtTest/QtTest>

#include "kstracker/appmetrica/formatting.h"
#include "kstracker/appmetrica/requests.h"
#include "kstracker/appmetrica/startupanswer.h"
#include "kstracker/appmetricaconfig.h"
#include "kstracker/appmetricastate.h"
#include "kstracker/event.h"
#include "kstracker/screenview.h"

using namespace ks::tracker;
using namespace ks::tracker::appmetrica;

using Params = QMap<QString, QVariant>;

/// The records and the texts the tracker derives from its inputs.
class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void recordsHaveTheirDefaults()
    {
        const AppMetricaConfig config;
        QVERIFY(config.apiKey.isEmpty() && config.appId.isEmpty());
        QCOMPARE(config.platform, QStringLiteral("android"));
        QCOMPARE(config.locale, QStringLiteral("ru_RU"));
        QCOMPARE(config.timeZoneOffset, 10800);
        QCOMPARE(config.screenWidth, 1080);
        QCOMPARE(config.screenHeight, 2400);
        QCOMPARE(config.screenDpi, 420);
        QCOMPARE(config.scaleFactor, 2.625);
        QVERIFY(config.startupHost.isEmpty() && config.startupKey.isEmpty() &&
            config.reportPublicKey.isEmpty());

        const AppMetricaState state;
        QVERIFY(state.startupStateKeyHash.isEmpty() && state.uuid.isEmpty() &&
            state.deviceId.isEmpty() && state.reportHost.isEmpty());
        QCOMPARE(
            state.startupUpdatedAt + state.requestId + state.sessionId + state.globalEventNumber,
            qint64(0));
    }

    void eventsAreStampedInUtc()
    {
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const Event crash(
            QStringLiteral("main"), QStringLiteral("appCrash"), QString(), QVariant());
        const Event labelled(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("l"), 5,
            Params { { QStringLiteral("k"), 1 } });
        const ScreenView view(QStringLiteral("dialer"), Params { { QStringLiteral("a"), 1 } });
        const QDateTime after = QDateTime::currentDateTimeUtc();

        QVERIFY(crash.label.isEmpty());
        QVERIFY(crash.value.isNull() && crash.params.isEmpty());
        QCOMPARE(labelled.label, QStringLiteral("l"));
        QCOMPARE(labelled.value, QVariant(5));
        QCOMPARE(view.name, QStringLiteral("dialer"));
        for (const QDateTime &time : { crash.time, labelled.time, view.time }) {
            QCOMPARE(time.timeSpec(), Qt::UTC);
            QVERIFY(time >= before && time <= after);
        }
        Event copy = labelled;
        copy = crash;
        QCOMPARE(copy.action, QStringLiteral("appCrash"));
    }

    void eventValueIsCompactJson_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Params>("params");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("nothing") << QString() << QVariant() << Params() << QByteArray("{}");
        QTest::newRow("label and value")
            << "l" << QVariant(7) << Params() << QByteArray(R"({"label":"l","value":7})");
        QTest::newRow("parameters in key order")
            << QString() << QVariant() << Params { { "b", "x" }, { "a", 1 }, { "c", true } }
            << QByteArray(R"({"a":1,"b":"x","c":true})");
        QTest::newRow("parameter replaces the label")
            << "mine" << QVariant("v") << Params { { "label", "theirs" } }
            << QByteArray(R"({"label":"theirs","value":"v"})");
        QTest::newRow("null value left out")
            << QString() << QVariant(QMetaType::fromType<int>(), nullptr) << Params()
            << QByteArray("{}");
        QTest::newRow("unicode") << QStringLiteral("звонок") << QVariant(1.5) << Params()
                                 << QStringLiteral(R"({"label":"звонок","value":1.5})").toUtf8();
    }

    void eventValueIsCompactJson()
    {
        QFETCH(QString, label);
        QFETCH(QVariant, value);
        QFETCH(Params, params);
        QFETCH(QByteArray, json);
        QCOMPARE(MakeEventValue(label, value, params), json);
    }

    void osAttributeValue_data()
    {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<QString>("osVersion");
        QTest::addColumn<QString>("cpu");
        QTest::addColumn<QString>("expected");

        QTest::newRow("windows") << "windows"
                                 << "10"
                                 << "x86_64"
                                 << "windows_10_x86_64";
        QTest::newRow("winnt") << "WinNT"
                               << "10.0.19045"
                               << "x86_64"
                               << "windows_10.0.19045_x86_64";
        QTest::newRow("mac os x") << "Mac OS X"
                                  << "14.1"
                                  << "arm64"
                                  << "macos_14.1_arm64";
        QTest::newRow("darwin") << "darwin"
                                << "23"
                                << "arm64"
                                << "macos_23_arm64";
        QTest::newRow("osx") << "osx"
                             << "10.15"
                             << "x86_64"
                             << "macos_10.15_x86_64";
        QTest::newRow("empty version") << "windows"
                                       << ""
                                       << "x86_64"
                                       << "windows_unknown_x86_64";
        QTest::newRow("linux") << "  Debian GNU/Linux "
                               << "12 (bookworm)"
                               << "x86_64"
                               << "debian_gnulinux_12_bookworm_x86_64";
        QTest::newRow("separators folded") << "a - _ b"
                                           << "--1__2--"
                                           << "??"
                                           << "a_b_1_2_unknown";
    }

    void osAttributeValue()
    {
        QFETCH(QString, osType);
        QFETCH(QString, osVersion);
        QFETCH(QString, cpu);
        QFETCH(QString, expected);
        QCOMPARE(OsAttributeValue(osType, osVersion, cpu), expected);
    }

    void fingerprintAndKeyHash()
    {
        const QString fingerprint = AppIdFingerprint(QStringLiteral("ru.kavro.solvek"));
        QCOMPARE(fingerprint.size(), 59);
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){19}[0-9A-F]{2}$"))
                    .match(fingerprint)
                    .hasMatch());
        // SHA-1 of "abc".
        QCOMPARE(AppIdFingerprint(QStringLiteral("abc")),
            QStringLiteral("A9:99:3E:36:47:06:81:6A:BA:3E:25:71:78:50:C2:6C:9C:D0:D8:9D"));

        AppMetricaConfig config;
        config.appId = QStringLiteral("a");
        config.apiKey = QStringLiteral("b");
        config.platform = QStringLiteral("c");
        QCOMPARE(StartupStateKeyHash(config),
            QString::fromLatin1(
                QCryptographicHash::hash("a:b:c", QCryptographicHash::Sha256).toHex()));
        config.platform = QStringLiteral("d");
        QVERIFY(StartupStateKeyHash(config) !=
            QString::fromLatin1(
                QCryptographicHash::hash("a:b:c", QCryptographicHash::Sha256).toHex()));
    }

    void environmentGapsAreFilled()
    {
        const EnvironmentInfo filled = CompleteEnvironment({});
        QCOMPARE(filled.appVersion, QStringLiteral("1.0.0"));
        QCOMPARE(filled.model, QStringLiteral("Unknown"));
        QCOMPARE(filled.manufacturer, QSysInfo::kernelType());
        QVERIFY(!filled.osVersion.isEmpty());

        const EnvironmentInfo given { "5.15.1", "10", "ThinkPad", "Lenovo" };
        const EnvironmentInfo kept = CompleteEnvironment(given);
        QCOMPARE(kept.appVersion, given.appVersion);
        QCOMPARE(kept.osVersion, given.osVersion);
        QCOMPARE(kept.model, given.model);
        QCOMPARE(kept.manufacturer, given.manufacturer);

        AppMetricaConfig config;
        QCOMPARE(UserAgent(config, kept),
            QStringLiteral("io.appmetrica.analytics/8.3.0.0 (Lenovo ThinkPad; android 10)"));
    }

    void scaleFactorText()
    {
        QCOMPARE(FormatScaleFactor(2.625), QStringLiteral("2.625"));
        QCOMPARE(FormatScaleFactor(1.0), QStringLiteral("1"));
        QCOMPARE(FormatScaleFactor(1.3333333333), QStringLiteral("1.33333"));
        QCOMPARE(FormatScaleFactor(1.0e-7), QStringLiteral("1e-07"));
    }

    void startupAnswerIsRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("reportHost");

        const QByteArray hosts =
            R"("query_hosts":{"list":{"report":{"urls":["https://r1/","https://r2/"]}}})";
        using O = StartupAnswer::Outcome;
        QTest::newRow("value") << R"({"device_id":{"value":"d1","hash":"h"},)" + hosts + "}"
                               << int(O::Complete) << "d1"
                               << "https://r1/";
        QTest::newRow("hash when value is not a string")
            << R"({"device_id":{"value":5,"hash":"h1"},)" + hosts + "}" << int(O::Complete) << "h1"
            << "https://r1/";
        QTest::newRow("hash when value is missing")
            << R"({"device_id":{"hash":"h2"},)" + hosts + "}" << int(O::Complete) << "h2"
            << "https://r1/";
        QTest::newRow("empty urls")
            << QByteArray(
                   R"({"device_id":{"value":"d"},"query_hosts":{"list":{"report":{"urls":[]}}}})")
            << int(O::Incomplete) << "d"
            << "";
        QTest::newRow("no device id") << "{" + hosts + "}" << int(O::Incomplete) << ""
                                      << "https://r1/";
        QTest::newRow("array") << QByteArray("[1,2]") << int(O::NotJson) << ""
                               << "";
        QTest::newRow("garbage") << QByteArray("\x1f\x8b garbage") << int(O::NotJson) << ""
                                 << "";
    }

    void startupAnswerIsRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, outcome);
        QFETCH(QString, deviceId);
        QFETCH(QString, reportHost);
        StartupAnswer answer;
        QString error;
        QCOMPARE(int(StartupAnswer::Parse(json, answer, error)), outcome);
        QCOMPARE(error.isEmpty(), outcome != int(StartupAnswer::Outcome::NotJson));
        if (outcome != int(StartupAnswer::Outcome::NotJson)) {
            QCOMPARE(answer.deviceId, deviceId);
            QCOMPARE(answer.reportHost, reportHost);
        }
    }
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
