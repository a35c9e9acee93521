#include <QtTest/QtTest>

#include <sys/stat.h>
#include <thread>
#include <vector>

#include "common/tools/aes.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using tools::cipher::AES;

namespace {

QString secretPath(const kstest::TempHome &home)
{
    return home.configHome() + QStringLiteral("/kavro-solvek/user-secret");
}

int fileMode(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

void writeSecret(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

QByteArray counting32()
{
    QByteArray bytes;
    for (int i = 0; i < 32; ++i)
        bytes.append(char(i));
    return bytes;
}

QString withZeros(const QString &text, int zeros)
{
    return text + QString(zeros, QChar(0));
}

QString stripZeros(QString text)
{
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

} // namespace

class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(AES::SetParameters(AES::Parameters::Defaults())); }

    // Vectors computed independently with `openssl enc -aes-N-cbc -nopad` on the zero-padded
    // input, the first 16 characters of the initialisation-vector text as IV.
    void knownAnswers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("padding");
        QTest::newRow("aes-128, short key padded") << "secret"
                                                   << "abc"
                                                   << "AnU7SP56ijNH+LIxIE0Bxg==" << 13;
        QTest::newRow("aes-192, 17 bytes make two blocks")
            << "0123456789abcdefghij"
            << "seventeen bytes!!"
            << "u93SJcUaRpuvDk94B9FtfN6XKN0EpQazKXCY5r8UxbQ=" << 15;
        QTest::newRow("aes-256, exactly one block") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"
                                                    << "exactly16bytes!!"
                                                    << "3OdBn1VUUkf51AhgqIFtBA==" << 0;
        QTest::newRow("utf-8 key and text")
            << QString::fromUtf8("ключ") << QString::fromUtf8("пароль")
            << "Cg7CM8xpRD+/JBu1ZXtY+w==" << 4;
    }
    void knownAnswers()
    {
        QFETCH(QString, key);
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QFETCH(int, padding);
        QCOMPARE(AES::encrypt(key, plain), stored);
        QCOMPARE(AES::decrypt(key, stored), withZeros(plain, padding));
    }

    void callerKeyRoundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("storedLength");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("1 byte") << "x" << 24;
        QTest::newRow("15 bytes") << QString(15, u'a') << 24;
        QTest::newRow("16 bytes") << QString(16, u'a') << 24;
        QTest::newRow("17 bytes") << QString(17, u'a') << 44;
        QTest::newRow("48 bytes") << QString(48, u'a') << 64;
        QTest::newRow("49 bytes") << QString(49, u'a') << 88;
        QTest::newRow("multi-byte characters") << QString::fromUtf8("€uro ünïcödé ✓") << 44;
    }
    void callerKeyRoundTrip()
    {
        QFETCH(QString, plain);
        QFETCH(int, storedLength);
        const QString key = QStringLiteral("k3y");
        const QString stored = AES::encrypt(key, plain);
        QCOMPARE(stored.size(), storedLength);
        QCOMPARE(AES::encrypt(key, plain), stored); // the same vector every time
        const QString back = AES::decrypt(key, stored);
        QCOMPARE(stripZeros(back), plain);
        QCOMPARE(back.toUtf8().size() % 16, 0);
    }

    void byteFormsReplaceTheOutputAndKeepThePadding()
    {
        const QByteArray plain("0123456789abcdefXYZ");
        QByteArray out("left over from before");
        QCOMPARE(&AES::encrypt(QStringLiteral("key"), plain, out), &out);
        QCOMPARE(out.size(), 32);

        QByteArray back("stale");
        AES::decrypt(QStringLiteral("key"), out, back);
        QCOMPARE(back, plain + QByteArray(13, '\0'));

        // A wrong key is not detected: same length, meaningless bytes.
        QByteArray wrong;
        AES::decrypt(QStringLiteral("other"), out, wrong);
        QCOMPARE(wrong.size(), 32);
        QVERIFY(!wrong.startsWith(plain));

        AES::encrypt(QStringLiteral("key"), QByteArray(), out);
        QVERIFY(out.isEmpty());
    }

    void keyIsZeroPaddedToItsAesSize_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("fullLength");
        QTest::newRow("5 bytes -> 128 bits") << "abcde" << 16;
        QTest::newRow("20 bytes -> 192 bits") << QString(20, u'k') << 24;
        QTest::newRow("25 bytes -> 256 bits") << QString(25, u'k') << 32;
    }
    void keyIsZeroPaddedToItsAesSize()
    {
        QFETCH(QString, key);
        QFETCH(int, fullLength);
        const QString padded = withZeros(key, fullLength - key.size());
        QCOMPARE(AES::encrypt(key, QStringLiteral("text")),
            AES::encrypt(padded, QStringLiteral("text")));
        // and differs from the next size up, so the size really was chosen by length
        if (fullLength < 32)
            QVERIFY(AES::encrypt(key, QStringLiteral("text")) !=
                AES::encrypt(withZeros(key, 32 - key.size()), QStringLiteral("text")));
    }

    void unusableKeysAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("33 bytes") << QString(33, u'k');
        QTest::newRow("17 characters, 34 bytes") << QString(17, QChar(0x44F));
        QTest::newRow("empty") << QString();
    }
    void unusableKeysAreRefused()
    {
        QFETCH(QString, key);
        kstest::CapturingLogger log;
        QVERIFY(AES::encrypt(key, QStringLiteral("text")).isEmpty());
        QByteArray out("x");
        QVERIFY(AES::decrypt(key, QByteArray(16, 'a'), out).isEmpty());
        QVERIFY(log.contains(QStringLiteral("Cipher key refused")));
    }

    void malformedCipherTextIsRefused_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("not base64") << "AnU7SP56ijNH+LIx*E0Bxg=="
                                    << "not base64";
        QTest::newRow("line break inside") << "AnU7SP56ijNH\n+LIxIE0Bxg=="
                                           << "not base64";
        QTest::newRow("15 bytes") << QString::fromLatin1(QByteArray(15, 'a').toBase64())
                                  << "not a whole number of blocks";
        QTest::newRow("17 bytes") << QString::fromLatin1(QByteArray(17, 'a').toBase64())
                                  << "not a whole number of blocks";
    }
    void malformedCipherTextIsRefused()
    {
        QFETCH(QString, stored);
        QFETCH(QString, message);
        kstest::CapturingLogger log;
        QCOMPARE(AES::decrypt(QStringLiteral("secret"), stored), QString());
        QVERIFY2(log.contains(message), qPrintable(stored));
    }

    void partialBlockBytesAreRefused()
    {
        kstest::CapturingLogger log;
        QByteArray out("x");
        QVERIFY(AES::decrypt(QStringLiteral("secret"), QByteArray(31, 'a'), out).isEmpty());
        QVERIFY(log.contains(QStringLiteral("31 bytes are not a whole number of blocks")));
    }

    void machineKeyCreatesAPrivateSecretOnce()
    {
        kstest::TempHome home;
        kstest::CapturingLogger log;
        const QString path = secretPath(home);
        QVERIFY(!QFile::exists(path));

        const QString key = AES::machineKey();
        QCOMPARE(key.size(), 32);
        QCOMPARE(fileMode(path), 0600);
        QCOMPARE(QFileInfo(path).size(), 32);
        QCOMPARE(fileMode(QFileInfo(path).path()), 0700);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray secret = file.readAll();
        QCOMPARE(AES::machineKey(), key);
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), secret);

        const QString stored = AES::encrypt(QStringLiteral("abc"));
        QCOMPARE(stored.size(), 24);
        QCOMPARE(AES::decrypt(stored), withZeros(QStringLiteral("abc"), 13));
        QByteArray bytes;
        AES::encrypt(QByteArray("abc"), bytes);
        QCOMPARE(QString::fromLatin1(bytes.toBase64()), stored);
        QByteArray back;
        QCOMPARE(AES::decrypt(bytes, back), QByteArray("abc") + QByteArray(13, '\0'));

        QVERIFY(!log.anyContains(key));
        QVERIFY(log.records().isEmpty());
    }

    // An existing secret (another program of the same user wrote it) is read, not replaced;
    // the key and stores below were computed independently from the counting secret 0..31.
    void machineKeyReadsAnExistingSecret()
    {
        kstest::TempHome home;
        const QString path = secretPath(home);
        writeSecret(path, counting32(), QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(AES::machineKey(), QStringLiteral("RTVBOzMxPzc/TTw4TU89PiVTUFdQViEh"));
        QCOMPARE(AES::encrypt(QStringLiteral("abc")), QStringLiteral("GOglh6TZ6eX4LSbptpC9nw=="));

        const QString pair = AES::encryptPair(QStringLiteral("Password"), QStringLiteral("x"));
        QCOMPARE(pair, QStringLiteral("D55L4QogFlYaoKkD9j+CsQ=="));
        QCOMPARE(AES::decryptPair(QStringLiteral("Password"), pair), withZeros("x", 6));
        QCOMPARE(AES::decryptPair(QStringLiteral("password"), pair), QString());
        QCOMPARE(AES::decryptPair(QStringLiteral("Pass"), pair), QString());
    }

    void pairFormKeepsPlaceholdersInNamesAndValues()
    {
        kstest::TempHome home;
        const QString name = QStringLiteral("a%2b%1");
        const QString value = QStringLiteral("v=%1%2");
        const QString pair = AES::encryptPair(name, value);
        QCOMPARE(stripZeros(AES::decrypt(pair)), name + u'=' + value);
        QCOMPARE(stripZeros(AES::decryptPair(name, pair)), value);
    }

    void openSecretFileIsRestricted()
    {
        kstest::TempHome home;
        const QString path = secretPath(home);
        writeSecret(path, counting32(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(AES::machineKey(), QStringLiteral("RTVBOzMxPzc/TTw4TU89PiVTUFdQViEh"));
        QCOMPARE(fileMode(path), 0600);
    }

    void damagedSecretFailsWithoutReplacingIt_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("short") << QByteArray("12345");
        QTest::newRow("long") << QByteArray(33, 'x');
        QTest::newRow("empty") << QByteArray();
    }
    void damagedSecretFailsWithoutReplacingIt()
    {
        QFETCH(QByteArray, content);
        kstest::TempHome home;
        kstest::CapturingLogger log;
        const QString path = secretPath(home);
        writeSecret(path, content, QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(AES::machineKey(), QString());
        QCOMPARE(AES::encrypt(QStringLiteral("abc")), QString());
        QCOMPARE(AES::encryptPair(QStringLiteral("Password"), QStringLiteral("x")), QString());
        QByteArray out("x");
        QVERIFY(AES::encrypt(QByteArray("abc"), out).isEmpty());
        QVERIFY(log.contains(QStringLiteral("Machine key unavailable")));
        QVERIFY(log.contains(QStringLiteral("is damaged")));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    void secretInAFolderThatCannotBeCreated()
    {
        kstest::TempHome home;
        kstest::CapturingLogger log;
        // A file where the folder should be.
        QFile blocker(home.configHome() + QStringLiteral("/kavro-solvek"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(AES::machineKey(), QString());
        QCOMPARE(AES::decrypt(QStringLiteral("GOglh6TZ6eX4LSbptpC9nw==")), QString());
        QVERIFY(log.contains(QStringLiteral("Machine key unavailable")));
    }

    void eachUserHasItsOwnKey()
    {
        QString first;
        {
            kstest::TempHome home;
            first = AES::machineKey();
        }
        kstest::TempHome other;
        QCOMPARE(AES::machineKey().size(), 32);
        QVERIFY(AES::machineKey() != first);
    }

    void concurrentFirstUseAgreesOnOneSecret()
    {
        kstest::TempHome home;
        std::vector<QString> keys(8);
        std::vector<std::thread> threads;
        for (auto &key : keys)
            threads.emplace_back([&key] { key = AES::machineKey(); });
        for (auto &thread : threads)
            thread.join();
        for (const QString &key : keys)
            QCOMPARE(key, keys.front());
        QCOMPARE(keys.front().size(), 32);
        QCOMPARE(QDir(home.configHome() + QStringLiteral("/kavro-solvek"))
                     .entryList(QDir::Files | QDir::Hidden)
                     .size(),
            1);
    }

    void parametersAreProcessWide()
    {
        kstest::CapturingLogger log;
        const AES::Parameters defaults = AES::Parameters::Defaults();
        QVERIFY(defaults.isValid());

        AES::Parameters broken = defaults;
        broken.ivec = defaults.ivec.toLower();
        QVERIFY(!AES::SetParameters(broken));
        broken = defaults;
        broken.keyMixing.chop(1);
        QVERIFY(!AES::SetParameters(broken));
        QVERIFY(log.contains(QStringLiteral("Cipher parameters refused")));
        QCOMPARE(AES::GetParameters().ivec, defaults.ivec);

        AES::Parameters other = defaults;
        other.ivec = QStringLiteral("00000000000000000000000000000000");
        QVERIFY(AES::SetParameters(other));
        QCOMPARE(AES::GetParameters().ivec, other.ivec);
        const QString stored = AES::encrypt(QStringLiteral("secret"), QStringLiteral("abc"));
        QVERIFY(stored != QStringLiteral("AnU7SP56ijNH+LIxIE0Bxg=="));
        QCOMPARE(stripZeros(AES::decrypt(QStringLiteral("secret"), stored)), QStringLiteral("abc"));

        kstest::TempHome home;
        writeSecret(secretPath(home), counting32(), QFile::ReadOwner | QFile::WriteOwner);
        other.keyMixing = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
        QVERIFY(AES::SetParameters(other));
        QVERIFY(AES::machineKey() != QStringLiteral("RTVBOzMxPzc/TTw4TU89PiVTUFdQViEh"));
        QVERIFY(AES::SetParameters(defaults));
        QCOMPARE(AES::machineKey(), QStringLiteral("RTVBOzMxPzc/TTw4TU89PiVTUFdQViEh"));
    }
};

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
