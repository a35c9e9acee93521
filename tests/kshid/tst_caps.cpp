/*
 * Checks the capability tree that is built from a report descriptor, and the decoding and encoding
 * done on it. Each test parses a sample descriptor and then inspects the tree, feeds it hex input
 * reports through a Recorder, or sets output elements with light() and compares the bytes from
 * output(). The tree carries state: decoding compares a report with the values stored by earlier
 * ones, so the order of the decode calls within a test is part of what it checks.
 */
#include <QtTest/QtTest>

#include "hidparser/testdescriptors.h"
#include "kshid/hidcaps.h"

namespace descriptors = kstest::descriptors;

namespace {

std::unique_ptr<hid_caps_tree> read(const QByteArray &descriptor)
{
    return hid_caps_read(
        reinterpret_cast<const uint8_t *>(descriptor.constData()), size_t(descriptor.size()));
}

struct Reported
{
    int usage;
    int value;
};

// Records every element the decoder reports.
struct Recorder
{
    // Registers its own address as the callback context, so a Recorder must not be copied or
    // moved, and the tree must not decode into it once it is gone.
    explicit Recorder(hid_caps_tree *tree)
        : m_tree(tree)
    {
        hid_caps_on_element(tree, &Recorder::record, this);
    }
    static void record(hid_device_element *element, void *self)
    {
        // Copies usage and value at the time of the call, because an array element's usage can
        // change with the item it stores.
        static_cast<Recorder *>(self)->reported.append({ element->usage, element->current_value });
    }
    int decode(const QByteArray &report)
    {
        // Cleared first, so an empty list after a call means that this report brought nothing,
        // whether it was accepted (0) or refused (-1).
        reported.clear();
        return hid_caps_decode_input(
            reinterpret_cast<const uint8_t *>(report.constData()), unsigned(report.size()), m_tree);
    }
    QList<int> usages() const
    {
        QList<int> list;
        for (const Reported &r : reported)
            list.append(r.usage);
        return list;
    }

    QList<Reported> reported;

private:
    hid_caps_tree *m_tree;
};

QByteArray output(hid_caps_tree *tree, int reportId)
{
    const std::vector<uint8_t> report = hid_caps_make_output(tree, reportId);
    return QByteArray(reinterpret_cast<const char *>(report.data()), qsizetype(report.size()));
}

// Sets the output elements of the page with the listed usages to 1 and all other output elements
// to 0, so LEDs lit by an earlier call do not linger. Input elements (io_type 1) keep their
// decoded state.
void light(hid_caps_tree *tree, int page, QList<int> usages)
{
    for (hid_device_element &e : tree->elements) {
        if (e.io_type == 2)
            e.current_value = e.usage_page == page && usages.contains(e.usage) ? 1 : 0;
    }
}

} // namespace

class TestCaps : public QObject
{
    Q_OBJECT

private slots:
    void treeOfTelephonyHeadset()
    {
        const auto tree = read(descriptors::telephonyHeadset());
        QVERIFY(tree->error.empty());
        QCOMPARE(tree->report_ids, std::vector<int32_t>({ 0 }));
        const hid_link_node &root = tree->root;
        QCOMPARE(root.index, 0);
        QCOMPARE(root.usage_page, 0x0B);
        QCOMPARE(root.child_count, 1);
        // The root counts the elements of its descendants too: all 12 belong to the headset
        // collection, which reports the same count and the same first element.
        QCOMPARE(root.element_count, 12);
        const hid_link_node *headset = root.first_child;
        QVERIFY(headset);
        QCOMPARE(headset->index, 1);
        QCOMPARE(headset->parent, &root);
        QCOMPARE(headset->usage, 0x05);
        QCOMPARE(headset->element_count, 12);
        QCOMPARE(headset->first_element, root.first_element);

        // Inputs first, then outputs; each element knows where it was declared.
        int index = 0;
        // The chain runs through the elements in index order, and the count after the loop shows
        // that none of the 12 is skipped.
        for (const hid_device_element *e = root.first_element; e; e = e->next_element, ++index) {
            QCOMPARE(e->index, index);
            QCOMPARE(e->parent_collection, headset);
            QCOMPARE(e->io_type, index < 6 ? 1 : 2);
            QCOMPARE(e->isarray, 0);
            QCOMPARE(e->isvariable, 1);
            QCOMPARE(e->logical_max, 1);
            QCOMPARE(e->report_size, 1);
            QCOMPARE(e->report_index, 1);
        }
        QCOMPARE(index, 12);
        QCOMPARE(tree->elements[0].isrelative, 0);
        QCOMPARE(tree->elements[2].usage, 0x21);
        QCOMPARE(tree->elements[2].isrelative, 1);
        QCOMPARE(tree->elements[11].usage, 0x2A);
        QCOMPARE(tree->elements[11].usage_page, 0x08);
    }

    void treeWithSubCollectionsAndRanges()
    {
        const auto tree = read(descriptors::mixedFieldsHeadset());
        // Id 0 is listed even though this descriptor numbers its reports 1 and 2.
        QCOMPARE(tree->report_ids, std::vector<int32_t>({ 0, 1, 2 }));
        const hid_link_node *headset = tree->root.first_child;
        QCOMPARE(headset->child_count, 1);
        const hid_link_node *leds = headset->first_child;
        QVERIFY(leds);
        QCOMPARE(leds->index, 2);
        QCOMPARE(leds->parent, headset);
        // The range of 16 LED usages becomes 16 elements; with the 7 outside this sub-collection
        // that makes the 23 checked at the end.
        QCOMPARE(leds->element_count, 16);
        QCOMPARE(leds->first_element->usage, 0x09);

        // The value comes first, then the range spread over consecutive elements.
        QCOMPARE(tree->elements[0].usage_page, 0xFF00);
        QCOMPARE(tree->elements[0].logical_min, -8);
        QCOMPARE(tree->elements[0].report_size, 4);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(tree->elements[size_t(i)].index, i);
            // Elements 1 to 3 get the usages 0x20, 0x21 and 0x22, one each.
            QCOMPARE(tree->elements[size_t(i)].usage, 0x1F + i);
            QCOMPARE(tree->elements[size_t(i)].report_size, 3);
        }
        QCOMPARE(tree->elements[4].usage, 0x26);
        QCOMPARE(tree->elements[4].isarray, 1);
        QCOMPARE(tree->elements.size(), size_t(23));
    }

    void refusedDescriptorGivesRootOnly()
    {
        // Cutting the descriptor at 30 bytes leaves it incomplete. The caller still gets a tree,
        // not null, with an error text and a root, and decoding and encoding on it fail without
        // touching any element.
        const auto tree = read(descriptors::telephonyHeadset().left(30));
        QVERIFY(!tree->error.empty());
        QVERIFY(tree->elements.empty());
        QVERIFY(tree->report_ids.empty());
        QVERIFY(!tree->root.first_child);
        Recorder recorder(tree.get());
        QCOMPARE(recorder.decode(QByteArray::fromHex("01")), -1);
        QVERIFY(output(tree.get(), 0).isEmpty());
    }

    void pressAndRelease()
    {
        const auto tree = read(descriptors::telephonyHeadset());
        Recorder recorder(tree.get());
        QCOMPARE(recorder.decode(QByteArray::fromHex("01")), 0);
        QCOMPARE(recorder.usages(), QList<int>({ 0x20 }));
        QCOMPARE(recorder.reported.first().value, 1);
        // The same report again is accepted but reports nothing, since only changes reach the
        // callback.
        QCOMPARE(recorder.decode(QByteArray::fromHex("01")), 0);
        QVERIFY(recorder.reported.isEmpty());
        // 0x10 clears bit 0 and sets bit 4, so one report yields the release of 0x20 and the press
        // of 0x2F, in element order.
        QCOMPARE(recorder.decode(QByteArray::fromHex("10")), 0);
        QCOMPARE(recorder.usages(), QList<int>({ 0x20, 0x2F }));
        QCOMPARE(recorder.reported.first().value, 0);
        QCOMPARE(recorder.reported.last().value, 1);

        // Without a callback nothing is stored either.
        hid_caps_on_element(tree.get(), nullptr, nullptr);
        QCOMPARE(recorder.decode(QByteArray::fromHex("00")), 0);
        // The report 00 was accepted, yet the stored press of 0x2F stays, so the change is not
        // lost for a callback set later.
        QCOMPARE(tree->elements[4].last_raw, 1);
        // With report_always the element is reported although 10 repeats its stored value. Usage
        // 0x20 is unchanged and stays silent.
        tree->elements[4].report_always = 1;
        hid_caps_on_element(tree.get(), &Recorder::record, &recorder);
        QCOMPARE(recorder.decode(QByteArray::fromHex("10")), 0);
        QCOMPARE(recorder.usages(), QList<int>({ 0x2F }));
    }

    void reportIds()
    {
        // Without ids the first byte is data, whatever its value.
        const auto plain = read(descriptors::telephonyHeadset());
        Recorder first(plain.get());
        // 0x03 sets bits 0 and 1, hence two usages; it is not taken as report id 3.
        QCOMPARE(first.decode(QByteArray::fromHex("03")), 0);
        QCOMPARE(first.usages(), QList<int>({ 0x20, 0x97 }));

        const auto numbered = read(descriptors::vendorHeadset());
        // After the leading 0 come the input reports 1 and 3, then the output report 2.
        QCOMPARE(numbered->report_ids, std::vector<int32_t>({ 0, 1, 3, 2 }));
        Recorder second(numbered.get());
        QCOMPARE(second.decode(QByteArray::fromHex("0101")), 0);
        QCOMPARE(second.usages(), QList<int>({ 0x20 }));
        QCOMPARE(second.decode(QByteArray::fromHex("0301")), 0);
        QCOMPARE(second.usages(), QList<int>({ 0xE9 }));
        // An id the device does not declare, and an id that is no input report.
        QCOMPARE(second.decode(QByteArray::fromHex("0401")), -1);
        QVERIFY(second.reported.isEmpty());
        QVERIFY(QString::fromStdString(numbered->error).contains(QLatin1String("report id 4")));
        // Report 2 exists, but as an output, so it is refused as input just like an undeclared id.
        QCOMPARE(second.decode(QByteArray::fromHex("0201")), -1);
        QVERIFY(second.reported.isEmpty());
    }

    void shortReportIsRefused()
    {
        const auto tree = read(descriptors::mixedFieldsHeadset());
        Recorder recorder(tree.get());
        // Report 1 needs its id byte and three data bytes. Nothing is decoded from the part that
        // did arrive: the hook bit is set here, yet no usage is reported.
        QCOMPARE(recorder.decode(QByteArray::fromHex("0101")), -1);
        QVERIFY(recorder.reported.isEmpty());
        QCOMPARE(QString::fromStdString(tree->error),
            QStringLiteral("the report of 2 bytes is shorter than the 4 bytes of input "
                           "report 1"));
        QCOMPARE(recorder.decode(QByteArray()), -1);
    }

    void signedValues()
    {
        const auto tree = read(descriptors::mixedFieldsHeadset());
        Recorder recorder(tree.get());
        QCOMPARE(recorder.decode(QByteArray::fromHex("0100000f")), 0);
        QCOMPARE(recorder.usages(), QList<int>({ 0x01 }));
        // last_raw keeps the bits as sent, and current_value is sign-extended from 4 bits: 0x0F -
        // 16 = -1. In the second report 0x07 has no sign bit and stays 7.
        QCOMPARE(tree->elements[0].last_raw, 0x0F);
        QCOMPARE(tree->elements[0].current_value, -1);
        QCOMPARE(recorder.decode(QByteArray::fromHex("01000007")), 0);
        QCOMPARE(tree->elements[0].current_value, 7);
    }

    void storingValues_data()
    {
        QTest::addColumn<int>("logicalMin");
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<int>("isArray");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("usage");
        QTest::addColumn<int>("item");

        // A negative logical minimum makes the raw value signed at the width of the field, so 0x80
        // in 8 bits is 0x80 - 256 = -128. With a minimum of 0, 0xFF stays 255.
        QTest::newRow("4-bit negative") << -8 << 4 << 0 << 0x0F << -1 << 0x30 << 0;
        QTest::newRow("4-bit positive") << -8 << 4 << 0 << 0x07 << 7 << 0x30 << 0;
        QTest::newRow("8-bit negative") << -128 << 8 << 0 << 0x80 << -128 << 0x30 << 0;
        QTest::newRow("unsigned") << 0 << 8 << 0 << 0xFF << 0xFF << 0x30 << 0;
        // For an array the raw value selects an item: 5 gives value 1 with usage and item 5. Raw 0
        // means no item, so the value is 0 and the usage is left alone.
        QTest::newRow("array item") << 0 << 8 << 1 << 5 << 1 << 5 << 5;
        QTest::newRow("array empty") << 0 << 8 << 1 << 0 << 0 << 0x30 << 0;
    }

    void storingValues()
    {
        QFETCH(int, logicalMin);
        QFETCH(int, reportSize);
        QFETCH(int, isArray);
        QFETCH(int, raw);
        QFETCH(int, value);
        QFETCH(int, usage);
        QFETCH(int, item);
        hid_device_element element;
        element.logical_min = logicalMin;
        element.report_size = reportSize;
        element.isarray = isArray;
        element.usage = 0x30;
        // A marker that shows whether the item was written: variable elements must leave the 9 in
        // place.
        element.array_item = 9;
        hid_element_store(&element, raw);
        QCOMPARE(element.last_raw, raw);
        QCOMPARE(element.current_value, value);
        QCOMPARE(element.usage, usage);
        QCOMPARE(element.array_item, isArray ? item : 9);
    }

    void arrayButtonsKeepTheirUsage()
    {
        const auto tree = read(descriptors::mixedFieldsHeadset());
        Recorder recorder(tree.get());
        // The second round must match the first, which fails if storing an item permanently
        // overwrites the usage of an array element.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(recorder.decode(QByteArray::fromHex("01000200")), 0);
            QCOMPARE(recorder.usages(), QList<int>({ 0x2F }));
            QCOMPARE(recorder.reported.first().value, 1);
            // Going straight from item 2 to item 9 reports just the new button; 0x2F appears again
            // with the empty report that follows.
            QCOMPARE(recorder.decode(QByteArray::fromHex("01000900")), 0);
            QCOMPARE(recorder.usages(), QList<int>({ 0x26 }));
            QCOMPARE(recorder.decode(QByteArray::fromHex("01000000")), 0);
            QCOMPARE(recorder.usages(), QList<int>({ 0x26, 0x2F }));
        }
    }

    void outputReports()
    {
        const auto plain = read(descriptors::telephonyHeadset());
        // The first byte is the report id, present even when the device uses none, so one data
        // byte makes two bytes here.
        QCOMPARE(output(plain.get(), 0).toHex(), QByteArray("0000"));
        light(plain.get(), 0x08, { 0x17, 0x2A });
        // Off-Hook is bit 0 and On-Line bit 5: 0x01 + 0x20 = 0x21.
        QCOMPARE(output(plain.get(), 0).toHex(), QByteArray("0021"));
        // An id without output elements: the id and zeros, of the device's output length.
        QCOMPARE(output(plain.get(), 5).toHex(), QByteArray("0500"));
        // 300 does not fit the single id byte, so no report is made.
        QVERIFY(output(plain.get(), 300).isEmpty());

        const auto vendor = read(descriptors::vendorHeadset());
        light(vendor.get(), 0xFF40, { 0x18 });
        QCOMPARE(output(vendor.get(), 2).toHex(), QByteArray("0204"));
    }

    void wideLedRangesLightEveryUsage()
    {
        // The range 0x09-0x18 is one capability of 16 usages; On-Line of the last is bit 15.
        const auto tree = read(descriptors::mixedFieldsHeadset());
        light(tree.get(), 0x08, { 0x09, 0x17, 0x18 });
        // Usage 0x09 is bit 0 of the first data byte. 0x17 and 0x18 are bits 14 and 15, which are
        // 0x40 and 0x80 of the second byte, together c0.
        QCOMPARE(output(tree.get(), 2).toHex(), QByteArray("0201c0"));
        light(tree.get(), 0x08, { 0x17 });
        QCOMPARE(output(tree.get(), 2).toHex(), QByteArray("020040"));
    }

    void deviceWithoutInputs()
    {
        // An LED collection with a single 8-bit output and no input at all.
        const auto tree = read(descriptors::bytes({ 0x05, 0x08, 0x09, 0x01, 0xA1, 0x01, 0x09, 0x17,
            0x75, 0x08, 0x95, 0x01, 0x91, 0x02, 0xC0 }));
        Recorder recorder(tree.get());
        // With no input report declared, even a zero byte is refused with -1, which differs from
        // the 0 of an accepted report that changes nothing.
        QCOMPARE(recorder.decode(QByteArray::fromHex("00")), -1);
        QVERIFY(recorder.reported.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCaps)
#include "tst_caps.moc"
