#include <QtTest/QtTest>

#include "common/tools/jsonfile.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using tools::JsonFile;

namespace {

QJsonObject sample()
{
    return QJsonObject { { QStringLiteral("login"), QStringLiteral("alice") },
        { QStringLiteral("token"), QStringLiteral("s3cr3t-t0ken") }, { QStringLiteral("count"), 3 },
        { QStringLiteral("list"), QJsonArray { 1, 2, 3 } } };
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestJsonFile : public QObject
{
    Q_OBJECT

private slots:
    void plainFileIsIndentedJson()
    {
        kstest::TempHome home;
        const QString path = home.path() + QStringLiteral("/new/folder/plain.json");
        QVERIFY(JsonFile(path, sample()).Save());

        const QByteArray content = readAll(path);
        QVERIFY(content.contains("\n    \"login\": \"alice\""));
        QCOMPARE(QJsonDocument::fromJson(content).object(), sample());

        JsonFile loaded(path);
        QVERIFY(loaded.Load());
        QCOMPARE(loaded.Object(), sample());
    }

    void encryptedFileRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("short key") << "k";
        QTest::newRow("32-character key") << "0123456789abcdef0123456789ABCDEF";
    }
    void encryptedFileRoundTrip()
    {
        QFETCH(QString, key);
        kstest::TempHome home;
        const QString path = home.path() + QStringLiteral("/cache.dat");
        QVERIFY(JsonFile(path, QJsonDocument(sample()), key).Save());

        const QByteArray content = readAll(path);
        QVERIFY(!content.isEmpty());
        QCOMPARE(content.size() % 16, 0);
        QVERIFY(!content.contains("alice"));
        QVERIFY(!content.contains("s3cr3t"));

        JsonFile loaded(path, key);
        QVERIFY(loaded.Load());
        QCOMPARE(loaded.Object(), sample());
    }

    // A wrong key is not told apart from an empty file: the load succeeds with nothing in it.
    void wrongKeyLoadsAnEmptyDocument_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("other key") << "other";
        QTest::newRow("no key") << QString();
    }
    void wrongKeyLoadsAnEmptyDocument()
    {
        QFETCH(QString, key);
        kstest::TempHome home;
        kstest::CapturingLogger log;
        const QString path = home.path() + QStringLiteral("/cache.dat");
        QVERIFY(JsonFile(path, sample(), QStringLiteral("right")).Save());

        JsonFile loaded(path, key);
        QVERIFY(loaded.Load());
        QVERIFY(loaded.Document().isNull());
        QVERIFY(loaded.Object().isEmpty());
        QVERIFY(log.contains(QStringLiteral("holds no JSON document")));
        QVERIFY(!log.anyContains(QStringLiteral("alice")));
    }

    void damagedEncryptedFileLoadsEmpty()
    {
        kstest::TempHome home;
        const QString path = home.path() + QStringLiteral("/cache.dat");
        QVERIFY(JsonFile(path, sample(), QStringLiteral("key")).Save());
        QFile file(path);
        QVERIFY(file.resize(file.size() - 3));

        JsonFile loaded(path, QStringLiteral("key"));
        QVERIFY(loaded.Load());
        QVERIFY(loaded.Object().isEmpty());
    }

    void failuresAreLogged()
    {
        kstest::TempHome home;
        kstest::CapturingLogger log;

        JsonFile unnamed { QString() };
        QVERIFY(!unnamed.Load());
        QVERIFY(!unnamed.Save());
        QCOMPARE(log.find(QStringLiteral("FileName is empty!")).size(), 2);
        QCOMPARE(log.records().first().category, QStringLiteral("common.jsonfile"));
        QCOMPARE(log.records().first().level, int(common::logger::Error));

        const QString missing = home.path() + QStringLiteral("/missing.json");
        QVERIFY(!JsonFile(missing).Load());
        QVERIFY(log.contains(QStringLiteral("Failed to open file '%1' for read!").arg(missing)));

        // A plain file where the folder should be.
        const QString blocker = home.path() + QStringLiteral("/blocker");
        QFile block(blocker);
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.close();
        const QString inside = blocker + QStringLiteral("/sub/doc.json");
        QVERIFY(!JsonFile(inside, sample()).Save());
        QVERIFY(
            log.contains(QStringLiteral("Failed to create directory '%1'!").arg(blocker + "/sub")));
        QVERIFY(log.contains(QStringLiteral("Failed to open file '%1' for write!").arg(inside)));
    }

    // A key the cipher refuses must not replace a good file with an empty one.
    void refusedKeyKeepsTheOldFile()
    {
        kstest::TempHome home;
        kstest::CapturingLogger log;
        const QString path = home.path() + QStringLiteral("/cache.dat");
        QVERIFY(JsonFile(path, sample(), QStringLiteral("good")).Save());
        const QByteArray before = readAll(path);

        QVERIFY(!JsonFile(path, QJsonObject(), QString(40, u'k')).Save());
        QVERIFY(log.contains(QStringLiteral("Failed to save document in file '%1'!").arg(path)));
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("cache.dat") });
    }
};

QTEST_GUILESS_MAIN(TestJsonFile)
#include "tst_jsonfile.moc"
