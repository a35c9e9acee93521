/*
 * Checks how a parsed HID report descriptor reads and writes report buffers: which buttons are on,
 * what a value field holds, and how buttons and array slots are set. Each test parses descriptor
 * bytes, hands over a report with its length, and compares both the result and the Status. Byte 0
 * of a buffer is the report id, 0 where the descriptor numbers no reports, and the fields start at
 * byte 1. Refused calls are checked as closely as good ones, since they must leave no usages, no
 * stale value and no changed buffer behind.
 */
#include <QtTest/QtTest>

#include "hidparser/reportdescriptor.h"
#include "hidparser/testdescriptors.h"

using hidparser::ReportDescriptor;
using hidparser::ReportType;
using hidparser::Status;
using hidparser::Usage;
namespace descriptors = kstest::descriptors;

// Lets a Status travel through a QVariant, which addColumn<Status> and QFETCH in refusedReports
// need.
Q_DECLARE_METATYPE(Status)

using UsageList = QList<QPair<int, int>>;

namespace {

ReportDescriptor parse(const QByteArray &bytes)
{
    return ReportDescriptor::parse(
        reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), nullptr);
}

// Keeps the usages in the order the descriptor reports them, so a comparison with a list literal
// checks that order too. The status is optional and is written for a refused report as well.
QList<QPair<int, int>> onUsages(
    const ReportDescriptor &d, const QByteArray &report, Status *status = nullptr)
{
    std::vector<Usage> on;
    const Status answer = d.usages(ReportType::Input,
        reinterpret_cast<const uint8_t *>(report.constData()), size_t(report.size()), &on);
    if (status)
        *status = answer;
    QList<QPair<int, int>> list;
    for (const Usage &usage : on)
        list.append({ usage.page, usage.usage });
    return list;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void buttonsThatAreOn_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<UsageList>("expected");

        const QByteArray telephony = descriptors::telephonyHeadset();
        const QByteArray vendor = descriptors::vendorHeadset();
        const QByteArray mixed = descriptors::mixedFieldsHeadset();
        using List = UsageList;
        QTest::newRow("nothing") << telephony << QByteArray::fromHex("0000") << List();
        // After the id comes 0x11, which has bits 0 and 4 set, so exactly two usages are on.
        QTest::newRow("hook and mute")
            << telephony << QByteArray::fromHex("0011") << List { { 0x0B, 0x20 }, { 0x0B, 0x2F } };
        // 0xC0 sets only bits 6 and 7. They are padding here: the report is still good, but no
        // usage may come out of it.
        QTest::newRow("padding is no button") << telephony << QByteArray::fromHex("00c0") << List();
        // Id 1, then 0x06 with bits 1 and 2 set. The result is not sorted by usage number: 0x2F
        // comes before 0x21.
        QTest::newRow("vendor page")
            << vendor << QByteArray::fromHex("0106") << List { { 0xFF30, 0x2F }, { 0xFF30, 0x21 } };
        QTest::newRow("second collection")
            << vendor << QByteArray::fromHex("0302") << List { { 0x0C, 0xEA } };
        // 0x05 sets bits 0 and 2. In a usage range the bit position counts on from the first
        // usage, so bit 2 is 0x20 + 2 = 0x22, and 0x21 stays off.
        QTest::newRow("range") << mixed << QByteArray::fromHex("01050000")
                               << List { { 0x0B, 0x20 }, { 0x0B, 0x22 } };
        // Array slots hold items 1-3: Drop, Phone Mute, Programmable Button; 0 is empty.
        QTest::newRow("array two items")
            << mixed << QByteArray::fromHex("01000e00") << List { { 0x0B, 0x2F }, { 0x0B, 0x07 } };
        // Slots are two bits wide, lowest first. 0x0E in the row above is 1110 in binary: slot one
        // holds 2 (Phone Mute), slot two 3 (Programmable Button). Here 0x01 puts item 1, Drop, in
        // slot one and leaves slot two empty.
        QTest::newRow("array one item")
            << mixed << QByteArray::fromHex("01000100") << List { { 0x0B, 0x26 } };
        QTest::newRow("array empty") << mixed << QByteArray::fromHex("01000000") << List();
    }

    void buttonsThatAreOn()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QByteArray, report);
        QFETCH(UsageList, expected);
        Status status;
        QCOMPARE(onUsages(parse(descriptor), report, &status), expected);
        // An empty list alone would not prove much, because a refused report gives one too.
        QCOMPARE(status, Status::Success);
    }

    void refusedReports_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<Status>("status");

        QTest::newRow("empty") << descriptors::telephonyHeadset() << QByteArray()
                               << Status::InvalidReportLength;
        // Even a report without a number carries its id byte, so this buffer holds an id and no
        // data.
        QTest::newRow("id byte only") << descriptors::telephonyHeadset()
                                      << QByteArray::fromHex("00") << Status::InvalidReportLength;
        QTest::newRow("short numbered report")
            << descriptors::mixedFieldsHeadset() << QByteArray::fromHex("010000")
            << Status::InvalidReportLength;
        // Report 2 exists in this descriptor, but as an output report. Ids are looked up per
        // report type, so it is refused just like the unknown id 9 below.
        QTest::newRow("output id read as input")
            << descriptors::vendorHeadset() << QByteArray::fromHex("0201")
            << Status::IncompatibleReportId;
        QTest::newRow("unknown id") << descriptors::vendorHeadset() << QByteArray::fromHex("0901")
                                    << Status::IncompatibleReportId;
    }

    void refusedReports()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QByteArray, report);
        QFETCH(Status, status);
        Status answer;
        QVERIFY(onUsages(parse(descriptor), report, &answer).isEmpty());
        QCOMPARE(answer, status);
    }

    void values()
    {
        const ReportDescriptor d = parse(descriptors::mixedFieldsHeadset());
        // The field is the low four bits of the last byte: 0xFD gives 1101 in binary, 0x0D. Read
        // as a signed four-bit number that would be -3, but no sign extension is done.
        const QByteArray report = QByteArray::fromHex("010000fd");
        const auto *bytes = reinterpret_cast<const uint8_t *>(report.constData());
        uint32_t value = 0;
        // The raw field: the sign is for the reader of the value to apply.
        QCOMPARE(
            d.usageValue(ReportType::Input, { 0xFF00, 0x01 }, bytes, 4, &value), Status::Success);
        QCOMPARE(value, 0x0Du);
        // Buttons are no values; a value of the right page in no report is not found.
        QCOMPARE(d.usageValue(ReportType::Input, { 0x0B, 0x20 }, bytes, 4, &value),
            Status::UsageNotFound);
        QCOMPARE(d.usageValue(ReportType::Input, { 0xFF00, 0x02 }, bytes, 4, &value),
            Status::UsageNotFound);
        // Nothing is read past the end of a short report.
        value = 7;
        QCOMPARE(d.usageValue(ReportType::Input, { 0xFF00, 0x01 }, bytes, 3, &value),
            Status::InvalidReportLength);
        // The 7 stored before the call shows that a refusal clears the output instead of leaving
        // the old number in it.
        QCOMPARE(value, 0u);
    }

    void wideValues()
    {
        // A 40-bit value cannot be answered in 32 bits.
        const ReportDescriptor d = parse(descriptors::bytes({ 0x05, 0x01, 0x09, 0x00, 0xA1, 0x01,
            0x75, 0x28, 0x95, 0x01, 0x09, 0x30, 0x81, 0x02, 0xC0 }));
        // One id byte and five data bytes, the full length of a 40-bit report, so the refusal
        // comes from the width and not from the length.
        const QByteArray report = QByteArray(1, '\0') + QByteArray(5, '\x01');
        uint32_t value = 0;
        QCOMPARE(d.usageValue(ReportType::Input, { 0x01, 0x30 },
                     reinterpret_cast<const uint8_t *>(report.constData()), 6, &value),
            Status::ValueTooWide);
    }

    void settingButtons()
    {
        const ReportDescriptor d = parse(descriptors::telephonyHeadset());
        QByteArray report(2, '\0');
        auto *bytes = reinterpret_cast<uint8_t *>(report.data());
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x17 }, bytes, 2), Status::Success);
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x2A }, bytes, 2), Status::Success);
        // The second call adds its bit to the first one: 0x21 is bits 0 and 5.
        QCOMPARE(report.toHex(), QByteArray("0021"));
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x4B }, bytes, 2), Status::UsageNotFound);
        QCOMPARE(
            d.setUsage(ReportType::Output, { 0x08, 0x17 }, bytes, 1), Status::InvalidReportLength);
        // Neither the unknown usage nor the short length may have touched the buffer.
        QCOMPARE(report.toHex(), QByteArray("0021"));

        // A usage of report 2 in a buffer of report 1.
        const ReportDescriptor vendor = parse(descriptors::vendorHeadset());
        QByteArray other = QByteArray::fromHex("0100");
        QCOMPARE(vendor.setUsage(ReportType::Output, { 0xFF40, 0x18 },
                     reinterpret_cast<uint8_t *>(other.data()), 2),
            Status::IncompatibleReportId);
        QCOMPARE(other.toHex(), QByteArray("0100"));
    }

    void settingArraySlots()
    {
        // Output array of two 2-bit slots, items 1-3.
        const ReportDescriptor d = parse(descriptors::bytes({ 0x05, 0x08, 0x09, 0x01, 0xA1, 0x01,
            0x09, 0x17, 0x09, 0x18, 0x09, 0x2A, 0x15, 0x01, 0x25, 0x03, 0x75, 0x02, 0x95, 0x02,
            0x91, 0x00, 0x75, 0x04, 0x95, 0x01, 0x91, 0x03, 0xC0 }));
        QByteArray report(2, '\0');
        auto *bytes = reinterpret_cast<uint8_t *>(report.data());
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x2A }, bytes, 2), Status::Success);
        // 0x2A is item 3 and already sits in slot one. Setting it again must not use up the second
        // slot, or the next call would find no room.
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x2A }, bytes, 2), Status::Success);
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x17 }, bytes, 2), Status::Success);
        // Slot one holds 3 and slot two holds 1, shifted up by two bits: 3 + (1 << 2) = 7.
        QCOMPARE(report.toHex(), QByteArray("0007"));
        // Both slots are taken, so a third item is refused and the two stored ones stay.
        QCOMPARE(d.setUsage(ReportType::Output, { 0x08, 0x18 }, bytes, 2), Status::BufferTooSmall);
        QCOMPARE(report.toHex(), QByteArray("0007"));
    }
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
