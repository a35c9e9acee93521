#include <QtTest/QtTest>

#include "settings/config/yamlreader.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

class TestYamlReader : public QObject
{
    Q_OBJECT

private slots:
    void scalarsStayText_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("bool") << QByteArray("v: false") << QVariant(QStringLiteral("false"));
        QTest::newRow("int") << QByteArray("v: 100") << QVariant(QStringLiteral("100"));
        QTest::newRow("float") << QByteArray("v: 1.5") << QVariant(QStringLiteral("1.5"));
        QTest::newRow("quoted") << QByteArray("v: \"%d{%H} [%5t]\"")
                                << QVariant(QStringLiteral("%d{%H} [%5t]"));
        QTest::newRow("quoted null") << QByteArray("v: 'null'") << QVariant(QStringLiteral("null"));
        QTest::newRow("utf-8") << QByteArray("v: Журнал") << QVariant(QStringLiteral("Журнал"));
        QTest::newRow("empty") << QByteArray("v:") << QVariant();
        QTest::newRow("tilde") << QByteArray("v: ~") << QVariant();
        QTest::newRow("null") << QByteArray("v: null") << QVariant();
    }

    void scalarsStayText()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(QVariant, expected);
        const QVariant result = loadYamlData(yaml);
        QCOMPARE(result.typeId(), QMetaType::QVariantMap);
        const QVariant value = result.toMap().value(QStringLiteral("v"));
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(value.typeId(), QMetaType::QString);
            QCOMPARE(value, expected);
        }
    }

    void mapsAndSequences()
    {
        const QVariant result = loadYamlData("channels:\n"
                                             "  current: beta\n"
                                             "  current: dev\n"
                                             "  predefined:\n"
                                             "    beta: {updateUrl: https://b}\n"
                                             "list:\n"
                                             "  - one\n"
                                             "  - [two, three]\n"
                                             "  - {k: v}\n"
                                             "  - ~\n"
                                             "---\n"
                                             "second: document\n");
        const QVariantMap root = result.toMap();
        QCOMPARE(root.keys(), (QStringList { QStringLiteral("channels"), QStringLiteral("list") }));

        const QVariantMap channels = root.value(QStringLiteral("channels")).toMap();
        QCOMPARE(channels.value(QStringLiteral("current")), QVariant(QStringLiteral("dev")));
        const QVariantMap beta = channels.value(QStringLiteral("predefined"))
                                     .toMap()
                                     .value(QStringLiteral("beta"))
                                     .toMap();
        QCOMPARE(beta.value(QStringLiteral("updateUrl")), QVariant(QStringLiteral("https://b")));

        const QVariant listValue = root.value(QStringLiteral("list"));
        QCOMPARE(listValue.typeId(), QMetaType::QVariantList);
        const QVariantList list = listValue.toList();
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0), QVariant(QStringLiteral("one")));
        QCOMPARE(
            list.at(1).toList(), (QVariantList { QStringLiteral("two"), QStringLiteral("three") }));
        QCOMPARE(list.at(2).toMap().value(QStringLiteral("k")), QVariant(QStringLiteral("v")));
        QVERIFY(!list.at(3).isValid());
    }

    void emptyDocumentsAreSilent_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("comments") << QByteArray("# only\n# comments\n");
    }

    void emptyDocumentsAreSilent()
    {
        QFETCH(QByteArray, yaml);
        kstest::CapturingLogger log;
        QVERIFY(!loadYamlData(yaml).isValid());
        QVERIFY(log.records().isEmpty());
    }

    void errorsCarryPositions_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<QString>("message");

        QTest::newRow("syntax on first line")
            << QByteArray("key: [unclosed") << QStringLiteral("Yaml error [line: 0; column: ");
        QTest::newRow("bad indentation")
            << QByteArray("a:\n  b: 1\n c: 2\n") << QStringLiteral("Yaml error [line: 2; column: ");
        QTest::newRow("deep nesting")
            << QByteArray(100000, '[') << QStringLiteral("Yaml error [line: 0; column: ");
        QTest::newRow("map key") << QByteArray("ok: 1\n? {a: b}\n: value\n")
                                 << QStringLiteral(
                                        "Yaml error [line: 1; column: 2]: bad conversion");
        QTest::newRow("sequence key")
            << QByteArray("[a, b]: value\n")
            << QStringLiteral("Yaml error [line: 0; column: 0]: bad conversion");
    }

    void errorsCarryPositions()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(QString, message);
        kstest::CapturingLogger log;
        QVERIFY(!loadYamlData(yaml).isValid());
        QCOMPARE(log.records().size(), 1);
        QCOMPARE(log.records().first().level, int(common::logger::Warning));
        QVERIFY2(
            log.records().first().text.startsWith(message), qPrintable(log.records().first().text));
    }

    void readsFiles()
    {
        kstest::TempHome home;
        const QString path = home.path() + QStringLiteral("/config.yml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("log:\n  level: info\n");
        file.close();

        QCOMPARE(loadYamlFile(path)
                     .toMap()
                     .value(QStringLiteral("log"))
                     .toMap()
                     .value(QStringLiteral("level")),
            QVariant(QStringLiteral("info")));
    }

    void readsResources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow(":/") << QStringLiteral(":/config/config.yml");
        QTest::newRow("qrc:/") << QStringLiteral("qrc:/config/config.yml");
    }

    void readsResources()
    {
        QFETCH(QString, path);
        kstest::CapturingLogger log;
        const QVariantMap root = loadYamlFile(path).toMap();
        QCOMPARE(root.value(QStringLiteral("channels")).toMap().value(QStringLiteral("current")),
            QVariant(QStringLiteral("production")));
        QVERIFY(log.records().isEmpty());
    }

    void missingFileIsAWarningWithoutPosition()
    {
        kstest::TempHome home;
        kstest::CapturingLogger log;
        QVERIFY(!loadYamlFile(home.path() + QStringLiteral("/missing.yml")).isValid());
        QVERIFY(!loadYamlFile(QStringLiteral(":/no/such.yml")).isValid());
        QCOMPARE(log.find(QStringLiteral("Yaml error [line: -1; column: -1]")).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestYamlReader)
#include "tst_yamlreader.moc"
