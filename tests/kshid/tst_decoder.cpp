/*
 * Checks how the decoder turns input reports into click types and LED commands into output
 * reports, using sample descriptors and records from the compiled-in model table. A Rig places a
 * fake headset behind a fake backend, opens it and builds the decoder on that connection; the
 * tests then call the decoder directly through click() and reports(). The decoder remembers button
 * states between reports, so a sequence of clicks on one Rig is significant, and each data row
 * starts with a fresh Rig.
 */
#include <QtTest/QtTest>

#include "fakeheadset.h"
#include "fakehidbackend.h"
#include "hidmodels.h"
#include "hidparser/testdescriptors.h"
#include "kshid/hiddecoder.h"
#include "support/capturinglogger.h"

using hid::ClickType;
using hid::HidCode;
using hid::HidCommand;
using hid::HidCommandList;
namespace descriptors = kstest::descriptors;
namespace models = kstest::models;

// QFETCH and addColumn carry these types through Qt's metatype system; the declarations have to
// stay outside any namespace.
Q_DECLARE_METATYPE(ClickType)
Q_DECLARE_METATYPE(hid::HidCode)

namespace {

/// A decoder over a fake headset with a descriptor and a model.
template<typename Decoder = hid::HidDecoder>
class Rig
{
public:
    // The model comes from codes alone; the ids 1 and 1 given to the interface are not looked up.
    // The path matters because it shows up in the decoder's log messages.
    Rig(const QByteArray &descriptor, const HidCode &codes)
    {
        const QString path = QStringLiteral("/dev/hidraw-test");
        m_backend.addInterface(kstest::interfaceInfo(path, 1, 1, QStringLiteral("Test")),
            std::make_shared<kstest::FakeHeadset>(descriptor));
        // Opened before the decoder is built, which takes a plain pointer to the connection; the
        // Rig keeps ownership.
        m_connection = m_backend.open(path);
        hid::HidDeviceInfo info;
        info.path = path;
        info.codes = codes;
        decoder = std::make_unique<Decoder>(info, m_connection.get());
    }

    ClickType click(const QByteArray &hex)
    {
        const QByteArray report = QByteArray::fromHex(hex);
        return decoder->getClickTypeFromData(
            reinterpret_cast<const unsigned char *>(report.data()), quint16(report.size()));
    }

    /// The reports of every command of a list, one after another, in hex.
    QStringList reports(const HidCommandList &commands, quint16 page)
    {
        QStringList all;
        for (const HidCommand &command : commands) {
            QList<QByteArray> reports;
            // One failed command replaces the whole result with a single "failed", so a failure
            // cannot be mistaken for a command that yields no reports, which gives an empty list.
            if (!decoder->buildCommand(page, command, reports))
                return { QStringLiteral("failed") };
            for (const QByteArray &report : reports)
                all.append(QString::fromLatin1(report.toHex()));
        }
        return all;
    }

    std::unique_ptr<Decoder> decoder;

private:
    kstest::FakeHidBackend m_backend;
    std::unique_ptr<hid::HidConnection> m_connection;
};

// Lets a data row name its command list. An unknown name gives an empty list, which then fails
// against the expected reports of the row.
HidCommandList listOf(const HidCode &codes, const QString &name)
{
    const QHash<QString, HidCommandList> lists {
        { QStringLiteral("cmdInit"), codes.cmdInit },
        { QStringLiteral("cmdRing"), codes.cmdRing },
        { QStringLiteral("cmdTalk"), codes.cmdTalk },
        { QStringLiteral("cmdHold"), codes.cmdHold },
        { QStringLiteral("cmdHoldMuted"), codes.cmdHoldMuted },
        { QStringLiteral("cmdMute"), codes.cmdMute },
        { QStringLiteral("cmdFromTalkToRing"), codes.cmdFromTalkToRing },
    };
    return lists.value(name);
}

// LEDs in two sub-collections of the headset, each in its own report; a hook switch in
// report 3 gives the headset collection an element of its own.
QByteArray ledsInSubCollections()
{
    // Both LED collections declare the same usage, Off-Hook, so a decoder that stops at the first
    // match differs from one that lights a match in each collection.
    return descriptors::bytes({
        0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01, // Telephony Headset
        0x85, 0x03, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x01, // report 3, 1 bit
        0x09, 0x20, 0x81, 0x02, 0x95, 0x07, 0x81, 0x03, // Hook Switch, padding
        0x05, 0x08, 0x09, 0x01, 0xA1, 0x02, // LEDs, logical
        0x85, 0x01, 0x95, 0x01, 0x09, 0x17, 0x91, 0x02, // report 1 Off-Hook
        0x95, 0x07, 0x91, 0x03, 0xC0, // padding
        0x09, 0x02, 0xA1, 0x02, // logical
        0x85, 0x02, 0x95, 0x01, 0x09, 0x17, 0x91, 0x02, // report 2 Off-Hook
        0x95, 0x07, 0x91, 0x03, 0xC0, 0xC0, // padding
    });
}

} // namespace

class TestDecoder : public QObject
{
    Q_OBJECT

private slots:
    void buttonRules_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<HidCode>("codes");
        QTest::addColumn<QByteArrayList>("reports");
        QTest::addColumn<ClickType>("expected");

        const QByteArray telephony = descriptors::telephonyHeadset();
        const HidCode standart = models::codes(models::Standart);
        const HidCode plantronics = models::codes(models::Plantronics);
        // Input bits: 01 Hook Switch, 02 Line Busy Tone, 04 Flash, 08 Drop, 10 Phone Mute,
        // 20 Redial.
        QTest::newRow("hook pressed")
            << telephony << standart << QByteArrayList { "01" } << ClickType::Click;
        // The first report only sets the stored state; the expected type belongs to the last one,
        // so here it is the release that must count as a click.
        QTest::newRow("hook released")
            << telephony << standart << QByteArrayList { "01", "00" } << ClickType::Click;
        // 03 is hook plus busy tone: each alone is a click, but together they cancel out. Adding
        // flash, 07, makes it a click again.
        QTest::newRow("hook with busy tone")
            << telephony << standart << QByteArrayList { "03" } << ClickType::None;
        QTest::newRow("hook, busy tone, flash")
            << telephony << standart << QByteArrayList { "07" } << ClickType::Click;
        QTest::newRow("busy tone alone")
            << telephony << standart << QByteArrayList { "02" } << ClickType::Click;
        QTest::newRow("flash") << telephony << standart << QByteArrayList { "04" }
                               << ClickType::Click;
        QTest::newRow("drop") << telephony << standart << QByteArrayList { "08" }
                              << ClickType::Reject;
        // 18 is Drop (08) and Phone Mute (10) in one report, and mute wins.
        QTest::newRow("mute before drop")
            << telephony << standart << QByteArrayList { "18" } << ClickType::Mute;
        QTest::newRow("mute released")
            << telephony << standart << QByteArrayList { "10", "00" } << ClickType::Mute;
        // Redial did change, so this is not the empty case: the same model answers a report
        // without changes with Click, as the row after next shows.
        QTest::newRow("unlisted usage")
            << telephony << plantronics << QByteArrayList { "20" } << ClickType::None;
        QTest::newRow("nothing changed")
            << telephony << standart << QByteArrayList { "00" } << ClickType::None;
        QTest::newRow("nothing changed, click model")
            << telephony << plantronics << QByteArrayList { "00" } << ClickType::Click;
        // Every changed element counts, whatever its page.
        const HidCode link = models::codes(models::JabraLink360);
        QTest::newRow("vendor hook") << descriptors::vendorHeadset() << link
                                     << QByteArrayList { "0101" } << ClickType::Click;
        QTest::newRow("vendor mute")
            << descriptors::vendorHeadset() << link << QByteArrayList { "0102" } << ClickType::Mute;
        // The report is decoded, but a volume usage stands for no click.
        QTest::newRow("volume") << descriptors::vendorHeadset() << link << QByteArrayList { "0301" }
                                << ClickType::None;
        // Here the buttons are items of an array byte: 02 selects mute, while 0c in the next row
        // selects a programmable button that rejects.
        QTest::newRow("array mute") << descriptors::mixedFieldsHeadset() << standart
                                    << QByteArrayList { "01000200" } << ClickType::Mute;
        QTest::newRow("array programmable button")
            << descriptors::mixedFieldsHeadset() << standart << QByteArrayList { "01000c00" }
            << ClickType::Reject;
        QTest::newRow("ranged hook") << descriptors::mixedFieldsHeadset() << standart
                                     << QByteArrayList { "01010000" } << ClickType::Click;
    }

    void buttonRules()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(HidCode, codes);
        QFETCH(QByteArrayList, reports);
        QFETCH(ClickType, expected);
        Rig rig(descriptor, codes);
        QVERIFY(rig.decoder->isValid());
        ClickType last = ClickType::None;
        for (const QByteArray &report : reports)
            last = rig.click(report);
        QCOMPARE(last, expected);
        // Without this, a None row could also pass because the report had been refused.
        QVERIFY(!rig.decoder->lastReportRefused());
    }

    void refusedReportMeansNothing()
    {
        kstest::CapturingLogger logger;
        HidCode codes = models::codes(models::JabraLink360);
        // Makes a report without changes count as a click, so the None below can come only from
        // the refusal and not from an empty result.
        codes.clickTypeOnEmptyCode = ClickType::Click;
        Rig rig(descriptors::vendorHeadset(), codes);
        QCOMPARE(rig.click("01"), ClickType::None);
        QVERIFY(rig.decoder->lastReportRefused());
        QVERIFY(logger.contains(QStringLiteral(
            "HID DECODER input report refused: the report of 1 bytes is shorter than the 2 "
            "bytes of input report 1")));
        // The same model with a complete report: nothing is pressed, so the empty-report click
        // applies, and the refused flag is cleared again.
        QCOMPARE(rig.click("0100"), ClickType::Click);
        QVERIFY(!rig.decoder->lastReportRefused());
    }

    void refusedDescriptorGivesNoDecoder()
    {
        // Has to exist before the Rig, or a refusal logged while the decoder is built would be
        // missed.
        kstest::CapturingLogger logger;
        Rig rig(descriptors::telephonyHeadset().left(20), models::codes(models::Standart));
        QVERIFY(!rig.decoder->isValid());
        QVERIFY(logger.contains(QStringLiteral("HID DECODER report descriptor of "
                                               "/dev/hidraw-test refused: ")));
        QCOMPARE(rig.click("01"), ClickType::None);
        // The list holds one empty command. It fails even though it lights nothing, because there
        // is no valid descriptor to build a report from.
        QCOMPARE(rig.reports({ {} }, 0x08), QStringList { QStringLiteral("failed") });
    }

    void heldButtonsStayHeldAfterLights()
    {
        Rig rig(descriptors::telephonyHeadset(), models::codes(models::Standart));
        QCOMPARE(rig.click("01"), ClickType::Click);
        // Building an output report must leave the stored input states alone. If it reset them,
        // the next 01 would look like a new press and give a second click.
        QCOMPARE(
            rig.reports({ { hid::Led::Hook, hid::Led::Online } }, 0x08), QStringList { "0021" });
        // The hook is still held: nothing changed, so nothing is clicked.
        QCOMPARE(rig.click("01"), ClickType::None);
        // The hook bit stays set in 11 and in the following 01, so only the press and the release
        // of mute are seen; 00 finally releases the hook.
        QCOMPARE(rig.click("11"), ClickType::Mute);
        QCOMPARE(rig.click("01"), ClickType::Mute);
        QCOMPARE(rig.click("00"), ClickType::Click);
    }

    void goldenLedReports_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<HidCode>("codes");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");

        // Off-Hook 01, Mute 02, Ring 04, Hold 08, Microphone 10, On-Line 20; the vendor
        // headset's LEDs are report 2.
        const QByteArray telephony = descriptors::telephonyHeadset();
        const HidCode standart = models::codes(models::Standart);
        // The row stores only the name of the list. The commands are taken from the model's record
        // when the row runs, so a change in either the table or the encoding shows up as different
        // bytes.
        const auto add = [](const char *row, const QByteArray &descriptor, const HidCode &codes,
                             const char *list, const QStringList &expected) {
            QTest::newRow(row) << descriptor << codes << QString::fromLatin1(list) << expected;
        };
        add("Standart init", telephony, standart, "cmdInit", { "0000" });
        add("Standart ring", telephony, standart, "cmdRing", { "0024" });
        add("Standart talk", telephony, standart, "cmdTalk", { "0021" });
        // Off-Hook, Hold and On-Line: 0x01 + 0x08 + 0x20 = 0x29. The muted form adds Mute, 0x02,
        // and gives 2b.
        add("Standart hold", telephony, standart, "cmdHold", { "0029" });
        add("Standart hold muted", telephony, standart, "cmdHoldMuted", { "002b" });
        add("Standart mute", telephony, standart, "cmdMute", { "0023" });
        add("Standart talk to ring", telephony, standart, "cmdFromTalkToRing", { "0025" });

        const QByteArray vendor = descriptors::vendorHeadset();
        const HidCode link = models::codes(models::JabraLink360);
        // 02 is the report id. This list has two commands, and each must give its own report in
        // this order.
        add("JabraLink360 init", vendor, link, "cmdInit", { "0220", "0200" });
        add("JabraLink360 ring", vendor, link, "cmdRing", { "0204", "0224" });
        // Repeated commands are kept: 0225 follows itself twice, and every occurrence must be sent
        // as a report of its own.
        add("JabraLink360 talk", vendor, link, "cmdTalk",
            { "0225", "0225", "0221", "0229", "0228", "0225", "0225", "0221" });
        add("JabraLink360 hold", vendor, link, "cmdHold", { "0229", "0228" });
        // This model shows mute with the Microphone LED: 0x08 + 0x10 + 0x20 = 0x38, where Standart
        // uses Mute, 0x02.
        add("JabraLink360 hold muted", vendor, link, "cmdHoldMuted", { "0238" });
        add("JabraLink360 mute", vendor, link, "cmdMute", { "0231" });
        add("JabraLink360 talk to ring", vendor, link, "cmdFromTalkToRing", { "0205" });

        const HidCode sench = models::codes(models::SenchMbPro2UC);
        add("SenchMbPro2UC hold", telephony, sench, "cmdHold",
            { "0000", "0024", "0021", "0029", "0028" });
        // The same five steps as the plain hold, then a sixth that adds Off-Hook and Mute to Hold
        // and On-Line.
        add("SenchMbPro2UC hold muted", telephony, sench, "cmdHoldMuted",
            { "0000", "0024", "0021", "0029", "0028", "002b" });
        const HidCode evolve = models::codes(models::JabraEvolve20);
        // Hold and hold muted are expected to be the same for this model; neither lights Mute.
        add("JabraEvolve20 hold", telephony, evolve, "cmdHold", { "0000", "0009", "0008" });
        add("JabraEvolve20 hold muted", telephony, evolve, "cmdHoldMuted",
            { "0000", "0009", "0008" });
        const HidCode pro = models::codes(models::Jabra930Pro);
        add("Jabra930Pro hold", telephony, pro, "cmdHold", { "0000", "0028" });
        add("Jabra930Pro hold muted", telephony, pro, "cmdHoldMuted", { "0000", "002a" });
        add("JabraUcVoice init", telephony, models::codes(models::JabraUcVoice), "cmdInit",
            { "0021", "0000" });
    }

    void goldenLedReports()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(HidCode, codes);
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        Rig rig(descriptor, codes);
        // The page comes from the model, since the vendor headset's LEDs are not on the standard
        // LED page.
        QCOMPARE(rig.reports(listOf(codes, list), codes.outputPage), expected);
    }

    void ledsTheDeviceLacksArePassedOver()
    {
        Rig rig(descriptors::telephonyHeadset(), models::codes(models::Standart));
        // Usage 0x4B is not in the descriptor. It is skipped and the other two LEDs are still lit,
        // instead of the whole command failing.
        QCOMPARE(rig.reports({ { hid::Led::Hook, 0x4B, hid::Led::Online } }, 0x08),
            rig.reports({ { hid::Led::Hook, hid::Led::Online } }, 0x08));
        // LEDs of another page are not the model's.
        QCOMPARE(rig.reports({ { hid::Led::Hook } }, 0xFF40), QStringList());
    }

    void modelCollectionMustMatch()
    {
        // The telephony headset lacks the vendor collection this model names. Unlike a page
        // without LEDs, that makes buildCommand return false, and the list of reports stays empty.
        Rig rig(descriptors::telephonyHeadset(), models::codes(models::JabraLink360));
        QList<QByteArray> reports;
        QVERIFY(!rig.decoder->buildCommand(0xFF40, { hid::Led::Hook }, reports));
        QVERIFY(reports.isEmpty());
    }

    void firstFormOfTheDecoder()
    {
        const HidCode standart = models::codes(models::Standart);
        // It reads only the model's input page...
        Rig<hid::HidDecoderBase> base(descriptors::vendorHeadset(), standart);
        Rig<hid::HidDecoder> derived(descriptors::vendorHeadset(), standart);
        // The press lies on a vendor page while the Standart model names another input page, so
        // only the derived decoder sees it.
        QCOMPARE(base.click("0101"), ClickType::None);
        QCOMPARE(derived.click("0101"), ClickType::Click);
        // ...and lights the first match of every sub-collection of the headset.
        Rig<hid::HidDecoderBase> baseLeds(ledsInSubCollections(), standart);
        Rig<hid::HidDecoder> derivedLeds(ledsInSubCollections(), standart);
        // Off-Hook is bit 0 of report 1 and of report 2, and the base form sets both.
        QCOMPARE(baseLeds.reports({ { hid::Led::Hook } }, 0x08), QStringList({ "0101", "0201" }));
        // The derived form lights only the first match but still builds report 2, with its LED
        // off.
        QCOMPARE(
            derivedLeds.reports({ { hid::Led::Hook } }, 0x08), QStringList({ "0101", "0200" }));
    }
};

QTEST_GUILESS_MAIN(TestDecoder)
#include "tst_decoder.moc"
