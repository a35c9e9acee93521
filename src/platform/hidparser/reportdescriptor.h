#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hidparser/hidtypes.h"

namespace hidparser {

/// A parsed HID report descriptor: its collections, its button and value capabilities per
/// report type, and access to the fields of its reports.
///
/// Reports handed to the accessors are laid out with the report id in byte 0 (0 for a
/// device without report ids) and the fields from byte 1 on. A report shorter than the
/// report its id declares is refused; nothing is ever read or written past its end.
class ReportDescriptor
{
public:
    /// Longest descriptor accepted, as the kernel's.
    static constexpr size_t MaxDescriptorSize = 4096;

    /// Parses a descriptor; on failure the result is empty and `error` says why.
    static ReportDescriptor parse(const uint8_t *data, size_t length, std::string *error);

    bool isValid() const { return !m_collections.empty(); }
    const DeviceCaps &caps() const { return m_caps; }
    const std::vector<LinkCollection> &collections() const { return m_collections; }
    /// Button or value capabilities of one report type, in declaration order.
    std::vector<Capability> buttonCaps(ReportType type) const;
    std::vector<Capability> valueCaps(ReportType type) const;
    const std::vector<Capability> &capabilities() const { return m_capabilities; }
    /// Whether the descriptor declares report ids.
    bool usesReportIds() const { return m_usesReportIds; }
    /// Length in bytes of one report, id byte included; 0 when the report does not exist.
    size_t reportByteLength(ReportType type, uint8_t reportId) const;

    /// Every button usage that is on in the report.
    Status usages(
        ReportType type, const uint8_t *report, size_t length, std::vector<Usage> *on) const;
    /// The raw value of a value usage in the report.
    Status usageValue(
        ReportType type, Usage usage, const uint8_t *report, size_t length, uint32_t *value) const;
    /// Switches a button usage on in the report (the id in byte 0 selects the report).
    Status setUsage(ReportType type, Usage usage, uint8_t *report, size_t length) const;

private:
    friend class DescriptorBuilder;

    Status checkReport(ReportType type, const uint8_t *report, size_t length) const;
    const Capability *findCap(
        ReportType type, Usage usage, uint8_t reportId, bool button, Status *status) const;

    DeviceCaps m_caps;
    std::vector<LinkCollection> m_collections;
    std::vector<Capability> m_capabilities;
    /// Bits of each report, keyed by (type, id).
    std::map<std::pair<int, int>, uint32_t> m_reportBits;
    bool m_usesReportIds = false;
};

} // namespace hidparser
