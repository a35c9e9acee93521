/*
 * Checks how DeviceInfo picks the text that identifies the machine: the trimmed serial from the
 * device source, else the alternative ID, else a random UUID kept for the process. Each test sets
 * the answer of a fake source and then reads the result, the log or the MD5 digest built on it.
 * The source and the alternative ID are process-wide, so init() and cleanup() reset them around
 * each test and data row.
 */
#include <QtTest/QtTest>

#include <cerrno>

#include <QtCore/QCryptographicHash>
#include <QtCore/QUuid>

#include "common/shell/devinfo.h"
#include "desktop/deviceidsource.h"
#include "support/capturinglogger.h"

using common::shell::DeviceInfo;

// Named: the test class holds these types.
namespace deviceidentity_test {

// Hands out the serial together with the error code, even when that code is not zero, so a test
// can offer a serial that must be ignored.
class FakeDeviceIdSource final : public desktop::IDeviceIdSource
{
public:
    int ReadSerialNumber(QByteArray *serial) override
    {
        ++calls;
        *serial = this->serial;
        return error;
    }

    int error = 0;
    QByteArray serial;
    int calls = 0;
};

// Hashes the UTF-8 bytes and gives 32 lowercase hex digits.
QString md5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace deviceidentity_test

using namespace deviceidentity_test;

class TestDeviceIdentity : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fake = std::make_shared<FakeDeviceIdSource>();
        // The source that was in place is kept for cleanup() to put back. The test also holds on
        // to the fake, to change its answers after handing it over.
        m_previous = desktop::SetDeviceIdSource(m_fake);
        DeviceInfo::SetAlternativeDeviceId(QString());
    }

    void cleanup()
    {
        desktop::SetDeviceIdSource(m_previous);
        DeviceInfo::SetAlternativeDeviceId(QString());
    }

    void serialOrAlternative_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("logged");

        // A usable serial wins although an alternative is set, and nothing is logged.
        QTest::newRow("serial") << 0 << QByteArray("WD-WCC4N1") << "alt"
                                << "WD-WCC4N1"
                                << "";
        QTest::newRow("serial with blanks around it") << 0 << QByteArray("  WD-WCC4N1 \t\n") << ""
                                                      << "WD-WCC4N1"
                                                      << "";
        // C3 A9 is one character in UTF-8, so these eight bytes must become seven characters.
        QTest::newRow("local 8-bit serial")
            << 0 << QByteArray("S\xc3\xa9rie-1") << "" << QString::fromUtf8("S\xc3\xa9rie-1") << "";
        // Error 0 without a serial still counts as a failure, which is why the message carries the
        // code (0).
        QTest::newRow("answered without serial")
            << 0 << QByteArray() << "alt-id"
            << "alt-id"
            << "GetPlatformSerialNumber failed. Error: (0), Use Uuid: alt-id";
        QTest::newRow("blank serial")
            << 0 << QByteArray("   ") << "alt-id"
            << "alt-id"
            << "GetPlatformSerialNumber failed. Error: (0), Use Uuid: alt-id";
        // The code is inserted from ENOENT so that the expected text follows the platform's
        // number.
        QTest::newRow("error beats a serial")
            << ENOENT << QByteArray("stale") << "alt-id"
            << "alt-id"
            << QStringLiteral("GetPlatformSerialNumber failed. Error: (%1), Use Uuid: alt-id")
                   .arg(ENOENT);
    }

    void serialOrAlternative()
    {
        QFETCH(int, error);
        QFETCH(QByteArray, serial);
        QFETCH(QString, alternative);
        QFETCH(QString, expected);
        QFETCH(QString, logged);

        m_fake->error = error;
        m_fake->serial = serial;
        DeviceInfo::SetAlternativeDeviceId(alternative);
        QCOMPARE(DeviceInfo::GetAlternativeDeviceId(), alternative);

        // Created after the setup, so the records checked below start with the calls made from
        // here on.
        kstest::CapturingLogger log;
        QCOMPARE(DeviceInfo::GetSerialNumber(), expected);
        if (logged.isEmpty()) {
            QVERIFY(log.records().isEmpty());
        } else {
            QCOMPARE(log.records().size(), 1);
            QCOMPARE(log.records()[0].text, logged);
            QCOMPARE(log.records()[0].level, int(common::logger::Critical));
            QCOMPARE(log.records()[0].category, QStringLiteral("common.devinfo"));
        }
    }

    void fallbackIsOneBracedUuidPerProcess()
    {
        m_fake->error = EACCES;
        kstest::CapturingLogger log;
        const QString first = DeviceInfo::GetSerialNumber();
        const QString second = DeviceInfo::GetSerialNumber();
        // 32 hex digits, four hyphens and two braces make 38 characters.
        QCOMPARE(first.size(), 38);
        QVERIFY(first.startsWith('{') && first.endsWith('}'));
        QVERIFY(!QUuid::fromString(first).isNull());
        QCOMPARE(second, first);
        // The UUID is made once, but the fallback is logged on both calls.
        QCOMPARE(log.find(QStringLiteral("Use Uuid: ") + first).size(), 2);

        // Setting an alternative later takes over from the random one.
        DeviceInfo::SetAlternativeDeviceId(QStringLiteral("kept"));
        QCOMPARE(DeviceInfo::GetSerialNumber(), QStringLiteral("kept"));
    }

    void everyCallAsksTheDiskAgain()
    {
        m_fake->serial = "first";
        QCOMPARE(DeviceInfo::GetSerialNumber(), QStringLiteral("first"));
        m_fake->serial = "second";
        QCOMPARE(DeviceInfo::GetSerialNumber(), QStringLiteral("second"));
        // A cached serial would leave this count at 1 and the second result at "first".
        QCOMPARE(m_fake->calls, 2);
    }

    void md5OfTextThenSerial()
    {
        m_fake->serial = " SN-42 ";
        // The blanks go before hashing, so the digest covers SN-42 alone here and user@SN-42 with
        // the prefix.
        QCOMPARE(DeviceInfo::GetSerialNumberMD5Hash(QString()), md5(QStringLiteral("SN-42")));
        QCOMPARE(DeviceInfo::GetSerialNumberMD5Hash(QStringLiteral("user@")),
            md5(QStringLiteral("user@SN-42")));

        // Without a serial the alternative takes its place in the digest: x and alt are hashed as
        // xalt.
        m_fake->serial.clear();
        DeviceInfo::SetAlternativeDeviceId(QStringLiteral("alt"));
        const QString digest = DeviceInfo::GetSerialNumberMD5Hash(QStringLiteral("x"));
        QCOMPARE(digest, md5(QStringLiteral("xalt")));
        QCOMPARE(digest.size(), 32);
        QCOMPARE(digest, digest.toLower());
    }

private:
    std::shared_ptr<FakeDeviceIdSource> m_fake;
    std::shared_ptr<desktop::IDeviceIdSource> m_previous;
};

QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "tst_deviceidentity.moc"
