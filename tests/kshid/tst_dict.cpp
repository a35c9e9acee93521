/*
 * Checks how device tables written as JSON turn into HidCode values, and which entry a vendor and
 * product id then select. HidDeviceDict holds one table for the whole process behind static
 * functions, so a table loaded by one test would otherwise still be there in the next. Tests that
 * need other rows build their own JSON, load it and look the result up. The explicit flag tells a
 * device's own row from a fallback.
 */
#include <QtTest/QtTest>

#include "kshid/hiddevicedict.h"
#include "support/capturinglogger.h"

using hid::ClickType;
using hid::HidCode;
using hid::HidCommandList;
using hid::HidDeviceDict;

// Lets HidCode be a column of test data, which QtTest carries in a QVariant.
Q_DECLARE_METATYPE(hid::HidCode)

namespace {

HidCode lookup(quint16 vid, quint16 pid, bool *isExplicit = nullptr)
{
    return HidDeviceDict::codesForDevice(vid, pid, isExplicit);
}

QString table(const QString &configurations, const QString &devices)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the first
    // text is not taken for a place marker.
    return QStringLiteral("{\"configurations\": {%1}, \"devices\": [%2]}")
        .arg(configurations, devices);
}

} // namespace

class TestDict : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from the compiled-in table.
        HidDeviceDict::init(QString());
    }

    void compiledInTable()
    {
        bool isExplicit = false;
        const HidCode plantronics = lookup(0x047f, 0xC038, &isExplicit);
        QVERIFY(isExplicit);
        QCOMPARE(plantronics.clickTypeOnEmptyCode, ClickType::Click);
        QCOMPARE(plantronics.cmdTalk, HidCode().cmdTalk);

        // The two identical BT300CM rows are one entry; "0x035" and "0x2D" read as hex.
        QVERIFY((lookup(0x047f, 0x0418, &isExplicit), isExplicit));
        // The comma operator finishes the lookup before the flag is read, so the flag checked is
        // the one this call wrote.
        QVERIFY((lookup(0x1395, 0x35, &isExplicit), isExplicit));
        const HidCode sench = lookup(0x1395, 0x2D, &isExplicit);
        QVERIFY(isExplicit);
        QCOMPARE(sench.cmdHold.size(), 5);
        QCOMPARE(sench.cmdHoldMuted.size(), 6);
        // An empty command is a step that lights nothing, which is not the same as having no step.
        QCOMPARE(sench.cmdHold.first(), hid::HidCommand());

        const HidCode link = lookup(0x0b0e, 0xA346, &isExplicit);
        QVERIFY(isExplicit);
        // Pages from 0xFF00 up are vendor-defined, so this model cannot be served with the default
        // telephony and LED pages.
        QCOMPARE(link.devUsagePage, 0xFF00);
        QCOMPARE(link.devUsageID, 0x0005);
        QCOMPARE(link.inputPage, 0xFF30);
        QCOMPARE(link.outputPage, 0xFF40);
        QCOMPARE(link.cmdTalk.size(), 8);
        QCOMPARE(link.cmdFromTalkToRing, HidCommandList({ { hid::Led::Hook, hid::Led::Ring } }));
        QCOMPARE(
            link.cmdMute, HidCommandList({ { hid::Led::Hook, hid::Led::Mic, hid::Led::Online } }));

        const HidCode evolve = lookup(0x0b0e, 0x301);
        QVERIFY(evolve.longDelay);
        QCOMPARE(evolve.cmdHold, HidCommandList({ {}, { 0x17, 0x20 }, { 0x20 } }));

        // "Standart" is written out equal to the defaults.
        QVERIFY((lookup(0x0b0e, 0x030D, &isExplicit) == HidCode()));
        QVERIFY(isExplicit);
        QVERIFY(lookup(0x0b0e, 0x0410).longDelay);
    }

    void lookupsThatAreNotExplicit()
    {
        HidDeviceDict::init(
            table(QStringLiteral("\"click\": {\"clickTypeOnEmptyCode\": \"CLICK\"}"),
                QStringLiteral("{\"vid\": \"0x1234\", \"pid\": \"0\", "
                               "\"configuration\": \"click\"}")));
        // Set to true beforehand, so the check proves that a lookup writes false and does not just
        // leave the flag alone.
        bool isExplicit = true;
        // A row with pid 0 covers the whole vendor: 0x9999 has no row of its own, yet gets the
        // click configuration, without counting as explicit.
        QCOMPARE(lookup(0x1234, 0x9999, &isExplicit).clickTypeOnEmptyCode, ClickType::Click);
        QVERIFY(!isExplicit);
        isExplicit = true;
        QVERIFY(lookup(0x4321, 0x0001, &isExplicit) == HidCode());
        QVERIFY(!isExplicit);
    }

    void readingTheText_data()
    {
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<quint16>("expectedPid");
        QTest::addColumn<HidCode>("expected");

        HidCode code;
        // Without 0x the text is read as decimal even after a leading zero: 410, not the octal
        // 264.
        QTest::newRow("decimal without prefix") << QString() << "0410" << quint16(410) << code;
        // A configuration name that is not in the table leaves the defaults, and the row still
        // counts as explicit.
        QTest::newRow("unknown configuration") << "\"configuration\": \"nothing\""
                                               << "7" << quint16(7) << code;
        QTest::newRow("empty configuration") << "\"configuration\": \"empty\""
                                             << "7" << quint16(7) << code;
        code = HidCode();
        code.clickTypeOnEmptyCode = ClickType::Click;
        QTest::newRow("lower-case word") << "\"configuration\": \"lower\""
                                         << "1" << quint16(1) << code;
        code.clickTypeOnEmptyCode = ClickType::Reject;
        QTest::newRow("number string") << "\"configuration\": \"number\""
                                       << "1" << quint16(1) << code;
        // Starts again from the defaults; otherwise the Reject set above would be expected here
        // too.
        code = HidCode();
        // In the text, [[]] is a list of one empty step and [] a list of no steps; the two must
        // stay distinct.
        code.cmdInit = HidCommandList({ {} });
        code.cmdRing = HidCommandList();
        // Of the four words, "online" becomes 0x2A and "0x99" is taken as a number, while the
        // unknown "SPARKLE" and the "0" are left out.
        code.cmdTalk = HidCommandList({ { 0x2A, 0x99 } });
        code.devUsagePage = 0x0C;
        code.outputPage = 0x0008;
        QTest::newRow("lists and pages") << "\"configuration\": \"lists\""
                                         << "1" << quint16(1) << code;
    }

    void readingTheText()
    {
        QFETCH(QString, configuration);
        QFETCH(QString, pid);
        QFETCH(quint16, expectedPid);
        QFETCH(HidCode, expected);
        const QString configurations = QStringLiteral(
            "\"empty\": {}, \"lower\": {\"clickTypeOnEmptyCode\": \"click\"},"
            "\"number\": {\"clickTypeOnEmptyCode\": \"2\"},"
            "\"lists\": {\"cmdInit\": [[]], \"cmdRing\": [], \"cmdTalk\": [[\"online\", \"0x99\", "
            "\"SPARKLE\", \"0\"]], \"devUsagePage\": \"12\", \"outputPage\": 8}");
        // The closing brace is left off so that a configuration can still be appended; it is added
        // in the init call.
        QString device = QStringLiteral("{\"vid\": \"0x0001\", \"pid\": \"%1\"").arg(pid);
        if (!configuration.isEmpty())
            device += QStringLiteral(", ") + configuration;
        HidDeviceDict::init(table(configurations, device + QLatin1Char('}')));
        bool isExplicit = false;
        const HidCode code = lookup(0x0001, expectedPid, &isExplicit);
        QVERIFY(isExplicit);
        QVERIFY(code == expected);
    }

    void textThatIsNotJson()
    {
        kstest::CapturingLogger logger;
        HidDeviceDict::init(QStringLiteral("{ not json"));
        QVERIFY(logger.contains(
            QStringLiteral("HID HidDeviceDict failed to parse configuration: \n{ not json")));
        // The empty table is loaded again from the compiled-in one on the next lookup.
        bool isExplicit = false;
        QCOMPARE(lookup(0x047f, 0xC039, &isExplicit).clickTypeOnEmptyCode, ClickType::Click);
        QVERIFY(isExplicit);
    }

    void lookupsFromManyThreads()
    {
        QList<QThread *> threads;
        QAtomicInt found = 0;
        // Each thread makes 50 lookups and replaces the table at every tenth, so 20 replacements
        // fall among 200 lookups.
        for (int i = 0; i < 4; ++i) {
            threads.append(QThread::create([&found] {
                for (int n = 0; n < 50; ++n) {
                    bool isExplicit = false;
                    lookup(0x0b0e, 0xA346, &isExplicit);
                    if (isExplicit)
                        found.fetchAndAddRelaxed(1);
                    if (n % 10 == 0)
                        HidDeviceDict::init(QString());
                }
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // A deadlock shows as a failed wait after 60 seconds, not as a test that hangs.
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        // The count is not held to 200; what matters is that lookups still work amid the
        // replacements. The threads have ended, so a relaxed read is enough.
        QVERIFY(found.loadRelaxed() > 0);
    }
};

QTEST_GUILESS_MAIN(TestDict)
#include "tst_dict.moc"
