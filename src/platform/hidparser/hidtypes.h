#pragma once

#include <cstdint>

namespace hidparser {

/// The three kinds of report a HID device declares.
enum class ReportType : uint8_t { Input = 0, Output = 1, Feature = 2 };

/// Answers of the report accessors, in the spirit of the HID parsing statuses.
enum class Status {
    Success,
    /// The report is shorter than the report its id declares, or empty.
    InvalidReportLength,
    /// No field of the report type carries the usage.
    UsageNotFound,
    /// A field carries the usage, but in a report with another id.
    IncompatibleReportId,
    /// The value field is wider than 32 bits.
    ValueTooWide,
    /// Every slot of the array field is taken.
    BufferTooSmall,
};

struct Usage
{
    uint16_t page = 0;
    uint16_t usage = 0;
    bool operator==(const Usage &other) const { return page == other.page && usage == other.usage; }
};

/// One collection of the descriptor, numbered in the order it opens.
struct LinkCollection
{
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint8_t collectionType = 0;
    /// Index of the enclosing collection, -1 for a top-level collection.
    int parent = -1;
    /// First child and next sibling in declaration order, -1 for none. Top-level
    /// collections are siblings of each other.
    int firstChild = -1;
    int nextSibling = -1;
    uint16_t numberOfChildren = 0;
};

/// One block of report fields with its usages: a button capability (one-bit fields and
/// arrays) or a value capability (wider variable fields).
struct Capability
{
    ReportType reportType = ReportType::Input;
    uint8_t reportId = 0;
    uint16_t usagePage = 0;
    /// The main item's data bits (bit 0 constant, bit 1 variable, bit 2 relative, ...).
    uint16_t bitField = 0;
    /// Index of the collection the field was declared in.
    uint16_t linkCollection = 0;
    bool isButton = false;
    bool isRange = false;
    bool isAbsolute = true;
    /// Equal when the capability names one usage.
    uint16_t usageMin = 0;
    uint16_t usageMax = 0;
    uint16_t bitSize = 0;
    uint16_t reportCount = 0;
    int32_t logicalMin = 0;
    int32_t logicalMax = 0;
    int32_t physicalMin = 0;
    int32_t physicalMax = 0;
    uint32_t unitExponent = 0;
    uint32_t units = 0;
    /// Position of the first field, in bits after the report id byte.
    uint32_t bitOffset = 0;
    /// Arrays: position of usageMin in the item's usage list; the logical value
    /// logicalMin + arrayIndexBase selects usageMin.
    uint32_t arrayIndexBase = 0;

    bool isArray() const { return (bitField & 0x02) == 0; }
};

/// The device-wide figures: the first top-level collection's usage and the longest report
/// of each type in bytes, report id byte included (0 when the type has no report).
struct DeviceCaps
{
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t inputReportByteLength = 0;
    uint16_t outputReportByteLength = 0;
    uint16_t featureReportByteLength = 0;
};

} // namespace hidparser
