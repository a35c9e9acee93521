/*
 * Answers questions about a parsed descriptor and reads or writes the fields of raw reports.
 * `parse` fills the object through `DescriptorBuilder`, and the other methods only look it up. A
 * report buffer starts with its id byte, which is 0 when the device uses no ids, and bit offsets
 * count from the byte after it. `readBits` and `writeBits` do no bounds checks, so the accessors
 * call `checkReport` before touching the payload.
 */
#include "hidparser/reportdescriptor.h"

#include <algorithm>
#include <set>

#include "hidparser/descriptorbuilder.h"

namespace hidparser {

namespace {

// HID reports are little-endian bit strings: bit n lies in byte n / 8 at bit n % 8.
uint32_t readBits(const uint8_t *payload, uint32_t firstBit, uint32_t count)
{
    // Six bits in, a four-bit field takes bits 6 and 7 of byte 0, then bits 0 and 1 of byte 1.
    // Only the lowest 32 bits of a wider field are returned.
    uint32_t value = 0;
    for (uint32_t i = 0; i < count && i < 32; ++i) {
        const uint32_t bit = firstBit + i;
        if ((payload[bit / 8] >> (bit % 8)) & 1)
            value |= uint32_t(1) << i;
    }
    return value;
}

// Clears bits as well as setting them, so an old value is replaced while neighbouring fields in
// the same byte stay as they are.
void writeBits(uint8_t *payload, uint32_t firstBit, uint32_t count, uint32_t value)
{
    for (uint32_t i = 0; i < count && i < 32; ++i) {
        const uint32_t bit = firstBit + i;
        const uint8_t mask = static_cast<uint8_t>(1u << (bit % 8));
        if ((value >> i) & 1)
            payload[bit / 8] |= mask;
        else
            payload[bit / 8] &= static_cast<uint8_t>(~mask);
    }
}

int64_t signExtend(uint32_t raw, uint32_t bits)
{
    // Shifting a 32-bit value by 32 would be undefined, so full-width values are converted
    // directly.
    if (bits == 0 || bits >= 32)
        return static_cast<int32_t>(raw);
    const uint32_t sign = uint32_t(1) << (bits - 1);
    const uint32_t mask = (uint32_t(1) << bits) - 1;
    raw &= mask;
    // For 8 bits, raw 255 gives 255 - 255 - 1 = -1 and raw 128 gives -128.
    return (raw & sign) ? int64_t(raw) - int64_t(mask) - 1 : int64_t(raw);
}

// The logical range of an array slot, with a non-negative minimum read as unsigned.
int64_t logicalMaxOf(const Capability &cap)
{
    // An unsigned maximum of 0xFFFFFFFF is stored as -1; the cast turns it back into 4294967295.
    return cap.logicalMin < 0 ? int64_t(cap.logicalMax) : int64_t(uint32_t(cap.logicalMax));
}

// The logical value an array slot holds.
int64_t slotValue(const Capability &cap, uint32_t raw)
{
    return cap.logicalMin < 0 ? signExtend(raw, cap.bitSize) : int64_t(raw);
}

bool covers(const Capability &cap, Usage usage)
{
    return cap.usagePage == usage.page && usage.usage >= cap.usageMin &&
        usage.usage <= cap.usageMax;
}

} // namespace

// The result of the run is not passed on: on failure the caller gets an empty descriptor and the
// reason in `error`, if one was given.
ReportDescriptor ReportDescriptor::parse(const uint8_t *data, size_t length, std::string *error)
{
    ReportDescriptor descriptor;
    DescriptorBuilder builder(&descriptor);
    builder.run(data, length, error);
    return descriptor;
}

std::vector<Capability> ReportDescriptor::buttonCaps(ReportType type) const
{
    std::vector<Capability> caps;
    for (const Capability &cap : m_capabilities) {
        if (cap.reportType == type && cap.isButton)
            caps.push_back(cap);
    }
    return caps;
}

std::vector<Capability> ReportDescriptor::valueCaps(ReportType type) const
{
    std::vector<Capability> caps;
    for (const Capability &cap : m_capabilities) {
        if (cap.reportType == type && !cap.isButton)
            caps.push_back(cap);
    }
    return caps;
}

// Returns 0 for a report that was not declared. A declared one has at least 2 bytes, the id byte
// and one of data.
size_t ReportDescriptor::reportByteLength(ReportType type, uint8_t reportId) const
{
    const auto it = m_reportBits.find({ int(type), reportId });
    return it == m_reportBits.end() ? 0 : (it->second + 7) / 8 + 1;
}

// Longer buffers are accepted, and the extra bytes are ignored.
Status ReportDescriptor::checkReport(ReportType type, const uint8_t *report, size_t length) const
{
    if (!report || length == 0)
        return Status::InvalidReportLength;
    const size_t needed = reportByteLength(type, report[0]);
    if (needed == 0)
        return Status::IncompatibleReportId;
    return length < needed ? Status::InvalidReportLength : Status::Success;
}

// The first matching capability in declaration order wins. A match under another id is only noted
// and the search goes on, since the same usage may also appear in the wanted report. The pointer
// refers into this descriptor and must not outlive it.
const Capability *ReportDescriptor::findCap(
    ReportType type, Usage usage, uint8_t reportId, bool button, Status *status) const
{
    *status = Status::UsageNotFound;
    for (const Capability &cap : m_capabilities) {
        if (cap.reportType != type || cap.isButton != button || !covers(cap, usage))
            continue;
        if (cap.reportId == reportId) {
            *status = Status::Success;
            return &cap;
        }
        *status = Status::IncompatibleReportId;
    }
    return nullptr;
}

Status ReportDescriptor::usages(
    ReportType type, const uint8_t *report, size_t length, std::vector<Usage> *on) const
{
    on->clear();
    const Status status = checkReport(type, report, length);
    if (status != Status::Success)
        return status;
    const uint8_t id = report[0];
    const uint8_t *payload = report + 1;
    // Each usage once, in the order of the fields.
    std::set<uint32_t> seen;
    // Page and usage are packed into one 32-bit key, so the same usage number on two pages stays
    // distinct.
    const auto add = [&](Usage usage) {
        if (seen.insert(uint32_t(usage.page) << 16 | usage.usage).second)
            on->push_back(usage);
    };
    for (const Capability &cap : m_capabilities) {
        if (cap.reportType != type || cap.reportId != id || !cap.isButton)
            continue;
        if (cap.isArray()) {
            const int64_t max = logicalMaxOf(cap);
            const int64_t span = int64_t(cap.usageMax) - cap.usageMin;
            for (uint32_t slot = 0; slot < cap.reportCount; ++slot) {
                const int64_t value = slotValue(
                    cap, readBits(payload, cap.bitOffset + slot * cap.bitSize, cap.bitSize));
                // A slot value outside the logical range means that nothing is selected.
                if (value < cap.logicalMin || value > max)
                    continue;
                // With logical minimum 1, index base 3 and `usageMin` 16, slot value 4 gives index
                // 0, hence usage 16. A negative index or one past the span belongs to another
                // segment of the same array.
                const int64_t index = value - cap.logicalMin - int64_t(cap.arrayIndexBase);
                if (index < 0 || index > span)
                    continue;
                add({ cap.usagePage, static_cast<uint16_t>(cap.usageMin + index) });
            }
            continue;
        }
        for (uint32_t i = 0; i < cap.reportCount; ++i) {
            // One bit is enough, because a button that is not an array is always one bit wide.
            if (!readBits(payload, cap.bitOffset + i * cap.bitSize, 1))
                continue;
            // Fields beyond the last usage all report that last usage.
            const uint32_t u = std::min<uint32_t>(uint32_t(cap.usageMin) + i, cap.usageMax);
            add({ cap.usagePage, static_cast<uint16_t>(u) });
        }
    }
    return Status::Success;
}

// Returns the raw bits without sign extension, so -1 in an 8-bit field comes back as 255. The
// output is 0 on every failure.
Status ReportDescriptor::usageValue(
    ReportType type, Usage usage, const uint8_t *report, size_t length, uint32_t *value) const
{
    *value = 0;
    if (!report || length == 0)
        return Status::InvalidReportLength;
    Status status;
    // The usage is looked up before the length is checked, so an unknown usage is reported as such
    // even for a short report.
    const Capability *cap = findCap(type, usage, report[0], false, &status);
    if (!cap)
        return status;
    status = checkReport(type, report, length);
    if (status != Status::Success)
        return status;
    if (cap->bitSize > 32)
        return Status::ValueTooWide;
    // The builder makes no capability without fields, so `reportCount - 1` cannot wrap. If the
    // last usage covers several fields, only the first of them is read for it.
    const uint32_t field =
        std::min<uint32_t>(uint32_t(usage.usage - cap->usageMin), uint32_t(cap->reportCount) - 1);
    *value = readBits(report + 1, cap->bitOffset + field * cap->bitSize, cap->bitSize);
    return Status::Success;
}

// Switches one button on and leaves the others alone. The caller must have put the report id in
// the first byte, since it selects the capability.
Status ReportDescriptor::setUsage(
    ReportType type, Usage usage, uint8_t *report, size_t length) const
{
    if (!report || length == 0)
        return Status::InvalidReportLength;
    Status status;
    const Capability *cap = findCap(type, usage, report[0], true, &status);
    if (!cap)
        return status;
    status = checkReport(type, report, length);
    if (status != Status::Success)
        return status;
    uint8_t *payload = report + 1;
    if (!cap->isArray()) {
        const uint32_t field = std::min<uint32_t>(
            uint32_t(usage.usage - cap->usageMin), uint32_t(cap->reportCount) - 1);
        writeBits(payload, cap->bitOffset + field * cap->bitSize, 1, 1);
        return Status::Success;
    }
    // An array takes the usage's item in its first free slot (0 or outside the range).
    const int64_t item =
        int64_t(cap->logicalMin) + cap->arrayIndexBase + (usage.usage - cap->usageMin);
    const int64_t max = logicalMaxOf(*cap);
    // The array's logical range has no value for this usage, so it cannot be written.
    if (item > max)
        return Status::UsageNotFound;
    int freeSlot = -1;
    // The scan continues past the first free slot because the usage may already sit in a later
    // one, and it must not be entered twice.
    for (uint32_t slot = 0; slot < cap->reportCount; ++slot) {
        const uint32_t bit = cap->bitOffset + slot * cap->bitSize;
        const uint32_t raw = readBits(payload, bit, cap->bitSize);
        const int64_t value = slotValue(*cap, raw);
        if (raw != 0 && value == item)
            return Status::Success;
        if (freeSlot < 0 && (raw == 0 || value < cap->logicalMin || value > max))
            freeSlot = int(slot);
    }
    if (freeSlot < 0)
        return Status::BufferTooSmall;
    // Only the low bits of the item are stored, so a negative item lands in two's complement: -1
    // in an 8-bit slot is written as 0xFF.
    writeBits(payload, cap->bitOffset + uint32_t(freeSlot) * cap->bitSize, cap->bitSize,
        static_cast<uint32_t>(item));
    return Status::Success;
}

} // namespace hidparser
