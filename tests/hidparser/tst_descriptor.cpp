/*
 * Checks how ReportDescriptor turns raw descriptor bytes into collections and capabilities, and
 * with what message it refuses malformed ones. The headset tests parse complete descriptors from
 * kstest::descriptors and compare offsets, usages and lengths with the layouts written there, so a
 * change to one side needs the same change on the other. The remaining tests are table driven: a
 * _data slot builds small descriptors around a single feature, and QTest runs the slot of the same
 * name once for each row. All input passes through the local parse() helper, and no device is
 * needed.
 */
#include <QtTest/QtTest>

#include "hidparser/reportdescriptor.h"
#include "hidparser/testdescriptors.h"

using hidparser::Capability;
using hidparser::ReportDescriptor;
using hidparser::ReportType;
namespace descriptors = kstest::descriptors;

namespace {

// Callers may pass a temporary array, so the returned descriptor outlives the bytes it was read
// from. The error text is optional.
ReportDescriptor parse(const QByteArray &bytes, std::string *error = nullptr)
{
    return ReportDescriptor::parse(
        reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), error);
}

} // namespace

class TestDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void telephonyHeadset()
    {
        const ReportDescriptor d = parse(descriptors::telephonyHeadset());
        QVERIFY(d.isValid());
        QVERIFY(!d.usesReportIds());
        QCOMPARE(d.caps().usagePage, 0x0B);
        QCOMPARE(d.caps().usage, 0x05);
        // The report has one data byte, yet the length is 2: a leading byte for the report ID is
        // counted even when the descriptor uses no IDs.
        QCOMPARE(d.caps().inputReportByteLength, 2);
        QCOMPARE(d.caps().outputReportByteLength, 2);
        QCOMPARE(d.caps().featureReportByteLength, 0);
        QCOMPARE(d.collections().size(), size_t(1));
        // Collections refer to each other by index in this list, and -1 means there is no parent.
        QCOMPARE(d.collections()[0].parent, -1);
        QCOMPARE(d.collections()[0].collectionType, 1);

        // One-bit fields are buttons, one capability per named usage, padding gives none.
        const std::vector<Capability> inputs = d.buttonCaps(ReportType::Input);
        QCOMPARE(inputs.size(), size_t(6));
        QVERIFY(d.valueCaps(ReportType::Input).empty());
        const QList<uint16_t> usages { 0x20, 0x97, 0x21, 0x26, 0x2F, 0x24 };
        for (size_t i = 0; i < inputs.size(); ++i) {
            QCOMPARE(inputs[i].usagePage, 0x0B);
            QCOMPARE(inputs[i].usageMin, usages[int(i)]);
            QCOMPARE(inputs[i].usageMax, usages[int(i)]);
            QVERIFY(!inputs[i].isRange);
            // Offsets run on across Input items. Hook Switch and Line Busy Tone take bits 0 and 1
            // from the first item, so Flash, the first usage of the second item, is at bit 2.
            QCOMPARE(inputs[i].bitOffset, uint32_t(i));
            // The first Input item has flags 0x02 (absolute) and names two usages; the second has
            // 0x06, where the extra bit 0x04 means relative.
            QCOMPARE(inputs[i].isAbsolute, i < 2);
            QVERIFY(!inputs[i].isArray());
        }
        const std::vector<Capability> leds = d.buttonCaps(ReportType::Output);
        QCOMPARE(leds.size(), size_t(6));
        QCOMPARE(leds[5].usagePage, 0x08);
        QCOMPARE(leds[5].usageMin, 0x2A);
        // Output bits are counted apart from input bits. On-Line is the sixth LED, hence bit 5,
        // although the input report before it already filled 8 bits.
        QCOMPARE(leds[5].bitOffset, 5u);
    }

    void reportIdsAndTopLevelCollections()
    {
        const ReportDescriptor d = parse(descriptors::vendorHeadset());
        QVERIFY(d.isValid());
        QVERIFY(d.usesReportIds());
        // caps() describes the first top-level collection, not the Consumer one that follows it.
        QCOMPARE(d.caps().usagePage, 0xFF00);
        QCOMPARE(d.collections().size(), size_t(2));
        // Top-level collections are siblings.
        QCOMPARE(d.collections()[0].nextSibling, 1);
        QCOMPARE(d.collections()[1].parent, -1);
        QCOMPARE(d.collections()[1].usagePage, 0x0C);
        QCOMPARE(d.reportByteLength(ReportType::Input, 1), size_t(2));
        QCOMPARE(d.reportByteLength(ReportType::Input, 3), size_t(2));
        QCOMPARE(d.reportByteLength(ReportType::Output, 2), size_t(2));
        // Report 2 exists only as output. An unknown pair of type and ID gives 0, without even the
        // ID byte.
        QCOMPARE(d.reportByteLength(ReportType::Input, 2), size_t(0));
        const std::vector<Capability> inputs = d.buttonCaps(ReportType::Input);
        // Three vendor buttons from report 1 come first, then the two volume buttons from report
        // 3, so index 3 is Volume Increment.
        QCOMPARE(inputs.size(), size_t(5));
        QCOMPARE(inputs[0].usagePage, 0xFF30);
        QCOMPARE(inputs[0].reportId, 1);
        QCOMPARE(inputs[3].usagePage, 0x0C);
        QCOMPARE(inputs[3].reportId, 3);
        QCOMPARE(inputs[3].linkCollection, 1);
        QCOMPARE(inputs[3].bitOffset, 0u); // each report counts its own bits
    }

    void rangesArraysAndSignedFields()
    {
        const ReportDescriptor d = parse(descriptors::mixedFieldsHeadset());
        QVERIFY(d.isValid());
        QCOMPARE(d.collections().size(), size_t(2));
        QCOMPARE(d.collections()[0].firstChild, 1);
        QCOMPARE(d.collections()[0].numberOfChildren, 1);
        QCOMPARE(d.collections()[1].parent, 0);
        QCOMPARE(d.collections()[1].collectionType, 2);
        QCOMPARE(d.collections()[1].usagePage, 0x08);

        const std::vector<Capability> buttons = d.buttonCaps(ReportType::Input);
        // A usage range over variable fields stays one capability, while an array gives one for
        // each listed usage: 1 + 3 = 4.
        QCOMPARE(buttons.size(), size_t(4));
        QVERIFY(buttons[0].isRange);
        QCOMPARE(buttons[0].usageMin, 0x20);
        QCOMPARE(buttons[0].usageMax, 0x22);
        QCOMPARE(buttons[0].reportCount, 3);
        // The array's three usages share its two slots; each knows its place in the list.
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(buttons[size_t(i)].isArray());
            // Bit offsets leave out the report ID byte. Byte 0 holds 3 buttons and 5 padding bits,
            // so the array starts at bit 8.
            QCOMPARE(buttons[size_t(i)].bitOffset, 8u);
            QCOMPARE(buttons[size_t(i)].bitSize, 2);
            QCOMPARE(buttons[size_t(i)].reportCount, 2);
            // A slot holds an item number that starts at the logical minimum. Value 2 minus
            // minimum 1 gives place 1, which is Phone Mute.
            QCOMPARE(buttons[size_t(i)].arrayIndexBase, uint32_t(i - 1));
            QCOMPARE(buttons[size_t(i)].logicalMin, 1);
            QCOMPARE(buttons[size_t(i)].logicalMax, 3);
        }
        const std::vector<Capability> values = d.valueCaps(ReportType::Input);
        QCOMPARE(values.size(), size_t(1));
        QCOMPARE(values[0].usagePage, 0xFF00);
        // The byte 0xF8 is sign-extended to -8. With a negative minimum the maximum stays signed
        // as well.
        QCOMPARE(values[0].logicalMin, -8);
        QCOMPARE(values[0].logicalMax, 7);
        // The field is wider than one bit and not an array, so it is a value and not a button. The
        // 4 padding bits after it give no capability.
        QCOMPARE(values[0].bitSize, 4);
        QCOMPARE(values[0].bitOffset, 16u);

        const std::vector<Capability> leds = d.buttonCaps(ReportType::Output);
        QCOMPARE(leds.size(), size_t(1));
        QCOMPARE(leds[0].linkCollection, 1);
        QCOMPARE(leds[0].usageMin, 0x09);
        QCOMPARE(leds[0].usageMax, 0x18);
        // The 16 LEDs of one bit fill 2 bytes, and the report ID adds the third.
        QCOMPARE(d.reportByteLength(ReportType::Output, 2), size_t(3));
    }

    void globalsAndLocals_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("usage");
        QTest::addColumn<int>("logicalMax");
        QTest::addColumn<int>("count");

        // Puts the items under test inside a telephony headset collection, so every row starts
        // with usage page 0x0B in force.
        const auto wrap = [](std::initializer_list<unsigned char> body) {
            return descriptors::bytes({ 0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01 }) +
                descriptors::bytes(body) + descriptors::bytes({ 0xC0 });
        };
        // A four-byte usage carries its own page.
        QTest::newRow("extended usage")
            << wrap({ 0x0B, 0x2F, 0x00, 0x0B, 0x00, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02 }) << 0x0B
            << 0x2F << 0 << 1;
        // Pop restores the usage page and the field size pushed before.
        QTest::newRow("push and pop") << wrap({ 0x75, 0x01, 0x95, 0x01, 0xA4, 0x05, 0x08, 0x75,
                                             0x08, 0xB4, 0x09, 0x20, 0x81, 0x02 })
                                      << 0x0B << 0x20 << 0 << 1;
        // Of a set of alternative usages only the first counts.
        QTest::newRow("delimiter") << wrap({ 0xA9, 0x01, 0x09, 0x21, 0x09, 0x20, 0xA9, 0x00, 0x75,
                                          0x01, 0x95, 0x01, 0x81, 0x02 })
                                   << 0x0B << 0x21 << 0 << 1;
        // A non-negative minimum reads the maximum as unsigned.
        QTest::newRow("unsigned maximum")
            << wrap({ 0x15, 0x00, 0x25, 0xFF, 0x75, 0x08, 0x95, 0x01, 0x09, 0x30, 0x81, 0x02 })
            << 0x0B << 0x30 << 255 << 1;
        // The last usage covers the fields left over.
        QTest::newRow("last usage repeats")
            << wrap({ 0x75, 0x01, 0x95, 0x04, 0x09, 0x20, 0x09, 0x21, 0x81, 0x02 }) << 0x0B << 0x21
            << 0 << 3;
        // Long items are skipped whole.
        QTest::newRow("long item") << wrap({ 0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x01, 0x95, 0x01,
                                          0x09, 0x20, 0x81, 0x02 })
                                   << 0x0B << 0x20 << 0 << 1;
    }

    void globalsAndLocals()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(int, page);
        QFETCH(int, usage);
        QFETCH(int, logicalMax);
        QFETCH(int, count);
        std::string error;
        const ReportDescriptor d = parse(descriptor, &error);
        QVERIFY2(d.isValid(), error.c_str());
        const std::vector<Capability> &caps = d.capabilities();
        QVERIFY(!caps.empty());
        // Only the last capability is compared, so a row that produces several must state the
        // values of its final one.
        const Capability &last = caps.back();
        QCOMPARE(last.usagePage, page);
        QCOMPARE(last.usageMin, usage);
        QCOMPARE(last.logicalMax, logicalMax);
        QCOMPARE(last.reportCount, count);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QString>("reason");

        const QByteArray open = descriptors::bytes({ 0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01 });
        const QByteArray close = descriptors::bytes({ 0xC0 });
        const auto body = [&](std::initializer_list<unsigned char> items) {
            return open + descriptors::bytes(items) + close;
        };
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("too long") << QByteArray(4097, '\0') << "more than 4096";
        // Every item here takes two bytes, so 41 bytes end with an item prefix whose data byte is
        // cut off.
        QTest::newRow("truncated item")
            << descriptors::telephonyHeadset().left(41) << "runs past the end";
        // The long item announces 5 data bytes, but only one follows.
        QTest::newRow("truncated long item")
            << open + descriptors::bytes({ 0xFE, 0x05, 0x10, 0x01 }) << "long item";
        QTest::newRow("collection not closed") << open << "not closed";
        QTest::newRow("end without collection")
            << descriptors::bytes({ 0xC0 }) << "without an open collection";
        QTest::newRow("no collection") << descriptors::bytes({ 0x05, 0x0B }) << "no collection";
        QTest::newRow("report id 0") << body({ 0x85, 0x00 }) << "Report ID 0";
        QTest::newRow("backwards range")
            << body({ 0x19, 0x22, 0x29, 0x20, 0x75, 0x01, 0x95, 0x03, 0x81, 0x02 })
            << "above Usage Maximum";
        QTest::newRow("data outside collection")
            << descriptors::bytes({ 0x75, 0x01, 0x95, 0x01, 0x09, 0x20, 0x81, 0x02 })
            << "outside any collection";
        // The two-byte size 01 01 is 257, one above the limit.
        QTest::newRow("report size")
            << body({ 0x76, 0x01, 0x01, 0x95, 0x01, 0x81, 0x02 }) << "above 256";
        QTest::newRow("report count")
            << body({ 0x75, 0x01, 0x96, 0x01, 0x40, 0x81, 0x02 }) << "above 12288";
        // Size 256 and count 12288 each sit exactly at their limit, so only the total can fail:
        // 256 * 12288 bits are 393216 bytes in a single field.
        QTest::newRow("report too long") << body({ 0x76, 0x00, 0x01, 0x96, 0x00, 0x30, 0x81, 0x03,
                                                0x81, 0x03, 0x81, 0x03, 0x81, 0x03, 0x81, 0x03 })
                                         << "longer than 16384 bytes";
        QTest::newRow("pop without push") << body({ 0xB4 }) << "Pop without a Push";
        QTest::newRow("nested delimiters") << body({ 0xA9, 0x01, 0xA9, 0x01 }) << "nested";
        // The range 0x0000 to 0xFFFF names 65536 usages, although the report has just one field.
        QTest::newRow("too many usages")
            << body({ 0x19, 0x00, 0x2A, 0xFF, 0xFF, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02 })
            << "more than 12288 usages";
    }

    void refused()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QString, reason);
        std::string error;
        const ReportDescriptor d = parse(descriptor, &error);
        QVERIFY(!d.isValid());
        // A refusal must not leave behind the capabilities of items that were read before the
        // error.
        QVERIFY(d.capabilities().empty());
        QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
    }
};

QTEST_GUILESS_MAIN(TestDescriptor)
#include "tst_descriptor.moc"
