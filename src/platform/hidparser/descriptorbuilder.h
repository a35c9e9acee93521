#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hidparser/reportdescriptor.h"

namespace hidparser {

/// Walks the items of a report descriptor and fills a ReportDescriptor with its
/// collections, capabilities and report sizes. Refuses what the kernel's own parser
/// refuses (truncated items, unbalanced collections, report id 0, oversized fields) and
/// what cannot be given a meaning (a usage range running backwards, data outside any
/// collection).
class DescriptorBuilder
{
public:
    explicit DescriptorBuilder(ReportDescriptor *out)
        : m_out(out)
    {
    }

    bool run(const uint8_t *data, size_t length, std::string *error);

private:
    struct Globals
    {
        uint16_t usagePage = 0;
        int32_t logicalMin = 0;
        uint32_t logicalMaxRaw = 0;
        int32_t logicalMaxSigned = 0;
        int32_t physicalMin = 0;
        uint32_t physicalMaxRaw = 0;
        int32_t physicalMaxSigned = 0;
        uint32_t unitExponent = 0;
        uint32_t unit = 0;
        uint32_t reportSize = 0;
        uint32_t reportCount = 0;
        uint8_t reportId = 0;
    };
    struct UsageSegment
    {
        uint16_t min = 0;
        uint16_t max = 0;
        bool isRange = false;
        bool explicitPage = false;
        uint16_t page = 0;
    };
    struct Locals
    {
        std::vector<UsageSegment> usages;
        bool haveMin = false;
        UsageSegment pendingMin;
        uint32_t usageCount = 0;
        bool delimiterOpen = false;
        bool delimiterTaken = false;
    };
    struct Item
    {
        uint8_t type = 0;
        uint8_t tag = 0;
        uint8_t size = 0;
        uint32_t data = 0;
        int32_t sdata = 0;
        size_t offset = 0;
    };

    bool mainItem(const Item &item);
    bool globalItem(const Item &item);
    bool localItem(const Item &item);
    bool openCollection(const Item &item);
    bool dataItem(const Item &item, ReportType type);
    void addCapabilities(const Item &item, ReportType type, uint32_t firstBit);
    bool addUsage(const UsageSegment &segment);
    bool finish();
    bool fail(const std::string &reason);

    uint16_t pageOf(const UsageSegment &segment) const;
    int32_t logicalMax() const;
    int32_t physicalMax() const;

    ReportDescriptor *m_out;
    Globals m_globals;
    std::vector<Globals> m_globalStack;
    Locals m_locals;
    std::vector<int> m_collectionStack;
    std::vector<int> m_lastChild;
    int m_lastTopLevel = -1;
    std::string m_error;
};

} // namespace hidparser
