/*
 * Turns the raw bytes of a HID report descriptor into collections, capabilities and a bit count
 * for each report. The walk in `run` decodes one item at a time and hands it on by type: global
 * and local items mostly change parser state, and main items use that state to open or close a
 * collection or to lay fields out in a report. Global state lasts until it is overwritten or
 * popped, while local state ends with the next main item. The first failing item stops the walk.
 * State is not reset when `run` starts, so each descriptor needs a fresh builder.
 */
#include "hidparser/descriptorbuilder.h"

#include <algorithm>

namespace hidparser {

namespace {

// The kernel's limits: a descriptor that passes them reached us through hidraw.
constexpr uint32_t MaxUsagesPerItem = 12288;
constexpr uint32_t MaxReportCount = 12288;
constexpr uint32_t MaxReportSize = 256;
// 131072 bits, counted without the report id byte.
constexpr uint32_t MaxReportBits = 16384 * 8;
constexpr size_t MaxGlobalStack = 16;
constexpr size_t MaxCollectionDepth = 64;

// The values are the two type bits of an item's prefix byte; the fourth value, 3, is reserved.
enum ItemType : uint8_t { Main = 0, Global = 1, Local = 2 };

enum MainTag : uint8_t {
    InputTag = 0x8,
    OutputTag = 0x9,
    CollectionTag = 0xA,
    FeatureTag = 0xB,
    EndCollectionTag = 0xC,
};

// The do-while writes at least one digit, so 0 gives "0x0" and 42 gives "0x2a".
std::string hex(uint32_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value);
    return "0x" + text;
}

// The offset is that of the item's prefix byte, not of its data.
std::string at(size_t offset)
{
    return " (item at byte " + std::to_string(offset) + ")";
}

} // namespace

// Returns false in every case so that callers can write `return fail(...)`. A later call replaces
// the earlier message.
bool DescriptorBuilder::fail(const std::string &reason)
{
    m_error = reason;
    return false;
}

bool DescriptorBuilder::run(const uint8_t *data, size_t length, std::string *error)
{
    bool ok = true;
    if (!data || length == 0) {
        ok = fail("the descriptor is empty");
    } else if (length > ReportDescriptor::MaxDescriptorSize) {
        ok = fail("the descriptor is " + std::to_string(length) + " bytes long, more than " +
            std::to_string(ReportDescriptor::MaxDescriptorSize));
    }
    size_t pos = 0;
    while (ok && pos < length) {
        const uint8_t prefix = data[pos];
        // This test must come before the short-item decoding, which would take 0xFE for an item
        // with two data bytes.
        if (prefix == 0xFE) {
            // Long items carry no meaning for us; skip them whole.
            if (length - pos < 3) {
                ok = fail("a long item runs past the end of the descriptor" + at(pos));
                break;
            }
            const size_t size = data[pos + 1];
            // The header is three bytes: prefix, data size and long tag. Subtracting from `length`
            // rather than adding to `pos` keeps the comparison free of overflow, and the check
            // above ensures the subtraction cannot wrap.
            if (length - pos - 3 < size) {
                ok = fail("a long item runs past the end of the descriptor" + at(pos));
                break;
            }
            pos += 3 + size;
            continue;
        }
        Item item;
        item.offset = pos;
        // The two size bits stand for 0, 1, 2 or 4 data bytes, so 3 means 4. For example, prefix
        // 0x26 splits into size 2, type 1 (global) and tag 2 (Logical Maximum).
        item.size = static_cast<uint8_t>((prefix & 0x3) == 3 ? 4 : (prefix & 0x3));
        item.type = static_cast<uint8_t>((prefix >> 2) & 0x3);
        item.tag = static_cast<uint8_t>(prefix >> 4);
        if (length - pos - 1 < item.size) {
            ok = fail("an item runs past the end of the descriptor" + at(pos));
            break;
        }
        // Item data is little-endian: the bytes FF 00 give 0x00FF, which is 255.
        for (uint8_t i = 0; i < item.size; ++i)
            item.data |= static_cast<uint32_t>(data[pos + 1 + i]) << (8 * i);
        // The sign depends on the width the item was written with. A one-byte FF has `data` 255
        // and `sdata` -1, while the two bytes FF 00 give 255 in both. Both readings are kept
        // because the right one may depend on another item.
        switch (item.size) {
        case 1:
            item.sdata = static_cast<int8_t>(item.data);
            break;
        case 2:
            item.sdata = static_cast<int16_t>(item.data);
            break;
        case 4:
            item.sdata = static_cast<int32_t>(item.data);
            break;
        default:
            item.sdata = 0;
        }
        pos += 1 + item.size;
        // A `break` in here leaves only the switch; a failed item ends the walk through `ok` in
        // the loop condition.
        switch (item.type) {
        case Main:
            ok = mainItem(item);
            break;
        case Global:
            ok = globalItem(item);
            break;
        case Local:
            ok = localItem(item);
            break;
        default:
            break; // reserved item type: ignored, as the kernel does
        }
    }
    if (ok)
        ok = finish();
    // Items before the failing one have already filled the output, so it is replaced by an empty
    // descriptor and callers never see half a result.
    if (!ok) {
        *m_out = ReportDescriptor();
        if (error)
            *error = m_error;
    }
    return ok;
}

// Checks what can only be known once all items are read, then derives the device-wide figures.
bool DescriptorBuilder::finish()
{
    if (!m_collectionStack.empty())
        return fail(std::to_string(m_collectionStack.size()) +
            " collection(s) are not closed at the end of the descriptor");
    if (m_locals.delimiterOpen)
        return fail("a delimiter set is not closed at the end of the descriptor");
    if (m_out->m_collections.empty())
        return fail("the descriptor declares no collection");

    // Collections are numbered as they open, so the first one is always a top-level collection.
    DeviceCaps &caps = m_out->m_caps;
    caps.usagePage = m_out->m_collections.front().usagePage;
    caps.usage = m_out->m_collections.front().usage;
    for (const auto &[key, bits] : m_out->m_reportBits) {
        // Rounds up to whole bytes and adds one for the report id: 9 bits give (9 + 7) / 8 + 1 = 3
        // bytes. The bit limit checked in `dataItem` keeps the result at 16385 or less, so it fits
        // 16 bits.
        const uint16_t bytes = static_cast<uint16_t>((bits + 7) / 8 + 1);
        uint16_t *length = key.first == int(ReportType::Input) ? &caps.inputReportByteLength
            : key.first == int(ReportType::Output)             ? &caps.outputReportByteLength
                                                               : &caps.featureReportByteLength;
        *length = std::max(*length, bytes);
    }
    return true;
}

// Every main item that gets through, even an unknown one, consumes the local state. The reset has
// to follow the dispatch because `openCollection` and `dataItem` read the usages from it.
bool DescriptorBuilder::mainItem(const Item &item)
{
    bool ok = true;
    switch (item.tag) {
    case InputTag:
        ok = dataItem(item, ReportType::Input);
        break;
    case OutputTag:
        ok = dataItem(item, ReportType::Output);
        break;
    case FeatureTag:
        ok = dataItem(item, ReportType::Feature);
        break;
    case CollectionTag:
        ok = openCollection(item);
        break;
    case EndCollectionTag:
        if (m_collectionStack.empty())
            return fail("End Collection without an open collection" + at(item.offset));
        m_collectionStack.pop_back();
        break;
    default:
        break; // unknown main item: ignored, as the kernel does
    }
    if (m_locals.delimiterOpen)
        return fail("a main item inside a delimiter set" + at(item.offset));
    m_locals = Locals();
    return ok;
}

// Appends a collection and links it into the tree. `m_lastChild` runs parallel to the collections
// and holds the index of each one's latest child, so a new sibling is linked without walking the
// chain.
bool DescriptorBuilder::openCollection(const Item &item)
{
    if (m_collectionStack.size() >= MaxCollectionDepth)
        return fail(
            "collections nest deeper than " + std::to_string(MaxCollectionDepth) + at(item.offset));
    auto &collections = m_out->m_collections;
    LinkCollection collection;
    // Only the first usage names the collection; for a range that is its minimum. Without usages,
    // page and usage both stay 0.
    if (!m_locals.usages.empty()) {
        collection.usagePage = pageOf(m_locals.usages.front());
        collection.usage = m_locals.usages.front().min;
    }
    collection.collectionType = static_cast<uint8_t>(item.data);
    const int index = static_cast<int>(collections.size());
    if (!m_collectionStack.empty()) {
        const int parent = m_collectionStack.back();
        collection.parent = parent;
        // This reference is valid only until the `push_back` below, which may move the
        // collections, so the parent is updated first.
        LinkCollection &p = collections[size_t(parent)];
        ++p.numberOfChildren;
        // With parent 0 and children 1 and 2, opening 1 sets the parent's `firstChild` to 1, and
        // opening 2 sets the `nextSibling` of 1 to 2.
        if (m_lastChild[size_t(parent)] < 0)
            p.firstChild = index;
        else
            collections[size_t(m_lastChild[size_t(parent)])].nextSibling = index;
        m_lastChild[size_t(parent)] = index;
    } else {
        if (m_lastTopLevel >= 0)
            collections[size_t(m_lastTopLevel)].nextSibling = index;
        m_lastTopLevel = index;
    }
    collections.push_back(collection);
    // Must grow together with the collections, or the lookups by collection index above would go
    // out of range.
    m_lastChild.push_back(-1);
    m_collectionStack.push_back(index);
    return true;
}

// Reserves the item's bits in its report and describes them if they have usages. Each pair of
// report type and id has its own running bit count, so items of different reports may be
// interleaved.
bool DescriptorBuilder::dataItem(const Item &item, ReportType type)
{
    const Globals &g = m_globals;
    if (g.reportSize > MaxReportSize)
        return fail("Report Size of " + std::to_string(g.reportSize) + " bits is above " +
            std::to_string(MaxReportSize) + at(item.offset));
    if (g.reportCount > MaxReportCount)
        return fail("Report Count of " + std::to_string(g.reportCount) + " is above " +
            std::to_string(MaxReportCount) + at(item.offset));
    if (m_collectionStack.empty())
        return fail("a data item outside any collection" + at(item.offset));
    // Cannot overflow: the limits above allow at most 256 * 12288 = 3145728.
    const uint32_t bits = g.reportSize * g.reportCount;
    // An item without bits does not create a report, so a report made only of such items keeps
    // length 0.
    if (bits == 0)
        return true;
    if (g.reportId != 0)
        m_out->m_usesReportIds = true;
    // A report seen for the first time starts at 0 bits.
    uint32_t &reportBits = m_out->m_reportBits[{ int(type), g.reportId }];
    // The stored count never exceeds the limit, so the subtraction cannot wrap.
    if (MaxReportBits - reportBits < bits)
        return fail("report " + std::to_string(g.reportId) + " is longer than " +
            std::to_string(MaxReportBits / 8) + " bytes" + at(item.offset));
    const uint32_t firstBit = reportBits;
    reportBits += bits;
    // Fields without usages are padding: they take their bits and give no capability.
    if (!m_locals.usages.empty())
        addCapabilities(item, type, firstBit);
    return true;
}

// Splits one data item into a capability for each usage segment. The caller has made sure that
// there are usages, an open collection and at least one field.
void DescriptorBuilder::addCapabilities(const Item &item, ReportType type, uint32_t firstBit)
{
    const Globals &g = m_globals;
    Capability base;
    base.reportType = type;
    base.reportId = g.reportId;
    base.bitField = static_cast<uint16_t>(item.data & 0x1FF);
    base.linkCollection = static_cast<uint16_t>(m_collectionStack.back());
    base.isAbsolute = (item.data & 0x04) == 0;
    base.bitSize = static_cast<uint16_t>(g.reportSize);
    base.logicalMin = g.logicalMin;
    base.logicalMax = logicalMax();
    base.physicalMin = g.physicalMin;
    base.physicalMax = physicalMax();
    base.unitExponent = g.unitExponent;
    base.units = g.unit;
    // A single-bit variable field is an on/off control; an array reports which of its usages are
    // on. Both count as buttons.
    base.isButton = base.isArray() || g.reportSize == 1;

    auto &out = m_out->m_capabilities;
    const auto &usages = m_locals.usages;
    if (base.isArray()) {
        // Every usage of an array is one selectable item of each of its slots.
        uint32_t index = 0;
        for (const UsageSegment &segment : usages) {
            Capability cap = base;
            cap.usagePage = pageOf(segment);
            cap.usageMin = segment.min;
            cap.usageMax = segment.max;
            cap.isRange = segment.isRange;
            cap.reportCount = static_cast<uint16_t>(g.reportCount);
            cap.bitOffset = firstBit;
            // With the usages 4 to 6 followed by 16, the first capability gets base 0 and the
            // second base 3. All segments share the same slots and bit offset; the base tells
            // which slot values belong to which segment.
            cap.arrayIndexBase = index;
            index += uint32_t(segment.max - segment.min) + 1;
            out.push_back(cap);
        }
        return;
    }
    // Variable fields take the usages in order; the last usage covers the fields left over.
    uint32_t field = 0;
    for (size_t i = 0; i < usages.size() && field < g.reportCount; ++i) {
        const UsageSegment &segment = usages[i];
        const uint32_t count = uint32_t(segment.max - segment.min) + 1;
        const uint32_t left = g.reportCount - field;
        const bool last = i + 1 == usages.size();
        // With 5 fields and two single usages, the first takes 1 field and the second the
        // remaining 4. Usages beyond the last field are dropped by the loop condition.
        const uint32_t take = last ? left : std::min(count, left);
        Capability cap = base;
        cap.usagePage = pageOf(segment);
        cap.usageMin = segment.min;
        // A range longer than its fields is cut to fit: usages 1 to 8 over 3 fields end at 1 + 3 -
        // 1 = 3.
        cap.usageMax = take < count ? static_cast<uint16_t>(segment.min + take - 1) : segment.max;
        cap.isRange = segment.isRange;
        cap.reportCount = static_cast<uint16_t>(take);
        cap.bitOffset = firstBit + field * g.reportSize;
        field += take;
        out.push_back(cap);
    }
}

// Records state for later main items. Report size and count are not checked here but in
// `dataItem`, where they take effect.
bool DescriptorBuilder::globalItem(const Item &item)
{
    Globals &g = m_globals;
    switch (item.tag) {
    case 0x0:
        g.usagePage = static_cast<uint16_t>(item.data);
        break;
    case 0x1:
        g.logicalMin = item.sdata;
        break;
    case 0x2:
        // Whether the maximum is signed depends on the minimum, which may come later, so both
        // readings are stored and `logicalMax` chooses when a data item needs it.
        g.logicalMaxRaw = item.data;
        g.logicalMaxSigned = item.sdata;
        break;
    case 0x3:
        g.physicalMin = item.sdata;
        break;
    case 0x4:
        g.physicalMaxRaw = item.data;
        g.physicalMaxSigned = item.sdata;
        break;
    case 0x5:
        g.unitExponent = item.data;
        break;
    case 0x6:
        g.unit = item.data;
        break;
    case 0x7:
        g.reportSize = item.data;
        break;
    case 0x8:
        // Id 0 is kept for reports of devices that declare no ids.
        if (item.data == 0 || item.data > 0xFF)
            return fail(
                "Report ID " + std::to_string(item.data) + " is out of range" + at(item.offset));
        g.reportId = static_cast<uint8_t>(item.data);
        break;
    case 0x9:
        g.reportCount = item.data;
        break;
    case 0xA:
        if (m_globalStack.size() >= MaxGlobalStack)
            return fail(
                "Push nests deeper than " + std::to_string(MaxGlobalStack) + at(item.offset));
        m_globalStack.push_back(g);
        break;
    case 0xB:
        if (m_globalStack.empty())
            return fail("Pop without a Push" + at(item.offset));
        // Restores all global items at once, the usage page and report id included.
        g = m_globalStack.back();
        m_globalStack.pop_back();
        break;
    default:
        break;
    }
    return true;
}

// Collects usages for the next main item. Four-byte data carries the usage page in its upper half:
// 0x00090001 is usage 1 on page 9.
bool DescriptorBuilder::localItem(const Item &item)
{
    Locals &l = m_locals;
    UsageSegment segment;
    if (item.size == 4) {
        segment.explicitPage = true;
        segment.page = static_cast<uint16_t>(item.data >> 16);
    }
    const uint16_t value = static_cast<uint16_t>(item.data & 0xFFFF);
    switch (item.tag) {
    case 0x0:
        segment.min = segment.max = value;
        return addUsage(segment);
    case 0x1:
        segment.min = value;
        // Held back until its maximum arrives; a minimum still waiting at the next main item is
        // dropped with the other locals.
        l.pendingMin = segment;
        l.haveMin = true;
        return true;
    case 0x2: {
        // Like the kernel, a maximum without a minimum starts its range at 0.
        UsageSegment range = l.haveMin ? l.pendingMin : UsageSegment();
        // A page given with the minimum wins; the maximum's page counts only if the minimum had
        // none.
        if (!range.explicitPage && segment.explicitPage) {
            range.explicitPage = true;
            range.page = segment.page;
        }
        range.max = value;
        range.isRange = true;
        l.haveMin = false;
        // Keeps `max - min` from going negative wherever the length of a segment is computed.
        if (range.min > range.max)
            return fail("Usage Minimum " + hex(range.min) + " is above Usage Maximum " +
                hex(range.max) + at(item.offset));
        return addUsage(range);
    }
    case 0xA:
        if (item.data == 1) {
            if (l.delimiterOpen)
                return fail("nested delimiter sets" + at(item.offset));
            l.delimiterOpen = true;
            l.delimiterTaken = false;
        } else if (item.data == 0) {
            if (!l.delimiterOpen)
                return fail("a delimiter set closed without being opened" + at(item.offset));
            l.delimiterOpen = false;
        }
        return true;
    default:
        return true; // designators and strings are of no use here
    }
}

bool DescriptorBuilder::addUsage(const UsageSegment &segment)
{
    Locals &l = m_locals;
    if (l.delimiterOpen) {
        // Of a set of alternative usages only the first counts.
        if (l.delimiterTaken)
            return true;
        l.delimiterTaken = true;
    }
    // The limit is on single usages, not segments, so a range 1 to 8 counts as 8. A segment adds
    // at most 65536 and the total is checked each time, so the sum cannot overflow.
    l.usageCount += uint32_t(segment.max - segment.min) + 1;
    if (l.usageCount > MaxUsagesPerItem)
        return fail("more than " + std::to_string(MaxUsagesPerItem) + " usages for one item");
    l.usages.push_back(segment);
    return true;
}

uint16_t DescriptorBuilder::pageOf(const UsageSegment &segment) const
{
    // A usage without its own page takes the page in effect at its main item.
    return segment.explicitPage ? segment.page : m_globals.usagePage;
}

// A negative minimum makes the range signed. With minimum 0, a one-byte maximum FF means 255; with
// minimum -127 it means -1.
int32_t DescriptorBuilder::logicalMax() const
{
    return m_globals.logicalMin < 0 ? m_globals.logicalMaxSigned
                                    : static_cast<int32_t>(m_globals.logicalMaxRaw);
}

int32_t DescriptorBuilder::physicalMax() const
{
    return m_globals.physicalMin < 0 ? m_globals.physicalMaxSigned
                                     : static_cast<int32_t>(m_globals.physicalMaxRaw);
}

} // namespace hidparser
