#include "kshid/hidcaps.h"

#include <algorithm>
#include <cstdio>

using hidparser::Capability;
using hidparser::ReportType;
using hidparser::Status;

namespace {

// Ranges are spread into one element per usage. The kernel allows 12288 usages per item;
// a headset has a few dozen, and this bounds the work each report costs.
constexpr size_t MaxElements = 16384;

void printElement(const hid_device_element &e)
{
    std::printf("index: %d\nparent_collection: %p\nio_type: %d\nusage_page: %d\n"
                "usage_min: %d\nusage_max: %d\nusage: %d\ntype: %d\nisarray: %d\n"
                "isrelative: %d\nisvariable: %d\nlogical_min: %d\nlogical_max: %d\n"
                "phys_min: %d\nphys_max: %d\nunit: %d\nunit_exponent: %d\nreport_id: %d\n"
                "report_size: %d\nreport_index: %d\n\n",
        e.index, static_cast<void *>(e.parent_collection), e.io_type, e.usage_page, e.usage_min,
        e.usage_max, e.usage, e.type, e.isarray, e.isrelative, e.isvariable, e.logical_min,
        e.logical_max, e.phys_min, e.phys_max, e.unit, e.unit_exponent, e.report_id, e.report_size,
        e.report_index);
    std::fflush(stdout);
}

hid_device_element makeElement(const Capability &cap, int32_t ioType)
{
    hid_device_element e;
    e.io_type = ioType;
    e.type = cap.bitField & 0x0F;
    e.usage_page = cap.usagePage;
    e.usage = cap.usageMin;
    e.isvariable = (cap.bitField & 0x01) == 0 ? 1 : 0;
    e.isarray = (cap.bitField & 0x02) == 0 ? 1 : 0;
    e.isrelative = cap.isAbsolute ? 0 : 1;
    e.report_id = cap.reportId;
    if (cap.isButton) {
        e.logical_min = 0;
        e.logical_max = 1;
        e.report_size = int32_t(cap.usageMax) - int32_t(cap.usageMin) + 1;
        e.report_index = 1;
    } else {
        e.logical_min = cap.logicalMin;
        e.logical_max = cap.logicalMax;
        e.phys_min = cap.physicalMin;
        e.phys_max = cap.physicalMax;
        e.unit_exponent = static_cast<int32_t>(cap.unitExponent);
        e.unit = static_cast<int32_t>(cap.units);
        e.report_size = cap.bitSize;
        e.report_index = cap.reportCount;
    }
    return e;
}

void appendElement(hid_caps_tree *tree, const hid_device_element &element)
{
    hid_device_element &e = tree->elements.emplace_back(element);
    e.index = int32_t(tree->elements.size()) - 1;
    if (tree->elements.size() > 1)
        tree->elements[tree->elements.size() - 2].next_element = &e;
    if (!tree->root.first_element)
        tree->root.first_element = &e;
    if (!e.parent_collection->first_element)
        e.parent_collection->first_element = &e;
    ++e.parent_collection->element_count;
    ++tree->root.element_count;
}

void buildNodes(hid_caps_tree *tree)
{
    const auto &collections = tree->descriptor.collections();
    tree->root.usage_page = tree->descriptor.caps().usagePage;
    tree->root.usage = tree->descriptor.caps().usage;
    tree->root.child_count = int32_t(collections.size());
    for (size_t i = 0; i < collections.size(); ++i) {
        hid_link_node &node = tree->nodes.emplace_back();
        node.index = int32_t(i) + 1;
        node.collection_type = collections[i].collectionType;
        node.usage_page = collections[i].usagePage;
        node.usage = collections[i].usage;
        node.child_count = collections[i].numberOfChildren;
    }
    const auto nodeAt = [tree](int index) {
        return index < 0 ? nullptr : &tree->nodes[size_t(index)];
    };
    for (size_t i = 0; i < collections.size(); ++i) {
        hid_link_node &node = tree->nodes[i];
        node.parent = collections[i].parent < 0 ? &tree->root : nodeAt(collections[i].parent);
        node.next_sibling = nodeAt(collections[i].nextSibling);
        node.first_child = nodeAt(collections[i].firstChild);
    }
    tree->root.first_child = tree->nodes.empty() ? nullptr : &tree->nodes.front();
}

size_t elementCount(const hidparser::ReportDescriptor &descriptor)
{
    size_t count = 0;
    for (const Capability &cap : descriptor.capabilities())
        count += size_t(cap.usageMax - cap.usageMin) + 1;
    return count;
}

void buildElements(hid_caps_tree *tree)
{
    const struct
    {
        ReportType type;
        bool button;
        int32_t ioType;
    } groups[] = {
        { ReportType::Input, false, 1 },
        { ReportType::Input, true, 1 },
        { ReportType::Output, false, 2 },
        { ReportType::Output, true, 2 },
        { ReportType::Feature, false, 3 },
        { ReportType::Feature, true, 3 },
    };
    for (const auto &group : groups) {
        const std::vector<Capability> caps = group.button ? tree->descriptor.buttonCaps(group.type)
                                                          : tree->descriptor.valueCaps(group.type);
        for (const Capability &cap : caps) {
            hid_device_element element = makeElement(cap, group.ioType);
            element.parent_collection = &tree->nodes[cap.linkCollection];
            appendElement(tree, element);
            if (!cap.isRange)
                continue;
            if (!cap.isButton)
                printElement(tree->elements.back());
            for (uint32_t u = uint32_t(cap.usageMin) + 1; u <= cap.usageMax; ++u) {
                element.usage = int32_t(u);
                appendElement(tree, element);
            }
        }
    }
    tree->report_ids.push_back(0);
    for (const hid_device_element &e : tree->elements) {
        if (std::find(tree->report_ids.begin(), tree->report_ids.end(), e.report_id) ==
            tree->report_ids.end())
            tree->report_ids.push_back(e.report_id);
    }
}

// Why a report was refused, in the lengths hidapi reads (without the id byte of a device
// that declares no ids).
std::string refusal(Status status, size_t length, bool numbered, int32_t reportId,
    const hidparser::ReportDescriptor &descriptor)
{
    const size_t idByte = numbered ? 0 : 1;
    switch (status) {
    case Status::InvalidReportLength:
        return "the report of " + std::to_string(length) + " bytes is shorter than the " +
            std::to_string(
                descriptor.reportByteLength(ReportType::Input, uint8_t(reportId)) - idByte) +
            " bytes of input report " + std::to_string(reportId);
    case Status::IncompatibleReportId:
        return "report id " + std::to_string(reportId) + " has no input report";
    default:
        return "the report cannot be read";
    }
}

// A button's on/off state stands for its own usage; it is not an array item index.
void storeButtonState(hid_device_element *element, int32_t state)
{
    element->last_raw = state;
    element->current_value = state;
}

} // namespace

std::unique_ptr<hid_caps_tree> hid_caps_read(const uint8_t *descriptor, size_t length)
{
    auto tree = std::make_unique<hid_caps_tree>();
    std::string error;
    hidparser::ReportDescriptor parsed =
        hidparser::ReportDescriptor::parse(descriptor, length, &error);
    if (!parsed.isValid()) {
        tree->error = error;
        return tree;
    }
    if (const size_t count = elementCount(parsed); count > MaxElements) {
        tree->error = "the descriptor declares " + std::to_string(count) + " usages, more than " +
            std::to_string(MaxElements);
        return tree;
    }
    tree->descriptor = std::move(parsed);
    buildNodes(tree.get());
    buildElements(tree.get());
    return tree;
}

void hid_caps_on_element(hid_caps_tree *tree, hid_element_callback callback, void *user_data)
{
    tree->callback = callback;
    tree->user_data = user_data;
}

int hid_caps_decode_input(const uint8_t *report, unsigned length, hid_caps_tree *tree)
{
    if (tree->report_ids.empty()) {
        tree->error = "the device has no readable descriptor";
        return -1;
    }
    if (!report || length == 0) {
        tree->error = "the report is empty";
        return -1;
    }
    const bool numbered = tree->report_ids.size() > 1;
    const int32_t reportId = numbered ? report[0] : 0;
    if (std::find(tree->report_ids.begin(), tree->report_ids.end(), reportId) ==
        tree->report_ids.end()) {
        tree->error = "the device declares no report id " + std::to_string(reportId);
        return -1;
    }
    // The parsing layer wants the report id in byte 0, which hidapi leaves out for a device
    // without report ids.
    std::vector<uint8_t> buffer;
    buffer.reserve(length + 1);
    if (!numbered)
        buffer.push_back(0);
    buffer.insert(buffer.end(), report, report + length);

    std::vector<hidparser::Usage> on;
    const Status status =
        tree->descriptor.usages(ReportType::Input, buffer.data(), buffer.size(), &on);
    if (status != Status::Success) {
        tree->error = refusal(status, length, numbered, reportId, tree->descriptor);
        return -1;
    }
    std::vector<uint32_t> onKeys;
    onKeys.reserve(on.size());
    for (const hidparser::Usage &usage : on)
        onKeys.push_back(uint32_t(usage.page) << 16 | usage.usage);
    std::sort(onKeys.begin(), onKeys.end());
    auto first = std::find_if(tree->elements.begin(), tree->elements.end(),
        [](const hid_device_element &e) { return e.io_type == 1; });
    if (first == tree->elements.end())
        return 0;
    for (hid_device_element *e = &*first; e && tree->callback; e = e->next_element) {
        if (e->io_type != 1 || e->report_id != reportId)
            continue;
        const hidparser::Usage usage { uint16_t(e->usage_page), uint16_t(e->usage) };
        uint32_t value = 0;
        const Status answer = tree->descriptor.usageValue(
            ReportType::Input, usage, buffer.data(), buffer.size(), &value);
        if (answer == Status::Success) {
            if (int32_t(value) != e->last_raw || e->report_always) {
                hid_element_store(e, int32_t(value));
                tree->callback(e, tree->user_data);
            }
        } else if (answer == Status::UsageNotFound) {
            const uint32_t key = uint32_t(usage.page) << 16 | usage.usage;
            const int32_t state = std::binary_search(onKeys.begin(), onKeys.end(), key) ? 1 : 0;
            if (state != e->last_raw || e->report_always) {
                storeButtonState(e, state);
                tree->callback(e, tree->user_data);
            }
        }
    }
    return 0;
}

std::vector<uint8_t> hid_caps_make_output(hid_caps_tree *tree, int report_id)
{
    if (!tree->descriptor.isValid() || report_id < 0 || report_id > 0xFF)
        return {};
    // Each report goes out at its own length, as the kernel expects it; an id without an
    // output report gets the device's longest.
    size_t length = tree->descriptor.reportByteLength(ReportType::Output, uint8_t(report_id));
    if (length == 0)
        length = tree->descriptor.caps().outputReportByteLength;
    if (length == 0)
        return {};
    std::vector<uint8_t> report(length, 0);
    report[0] = uint8_t(report_id);
    for (hid_device_element &e : tree->elements) {
        if (e.io_type != 2 || e.report_id != report_id)
            continue;
        if (e.report_size < 0)
            break;
        if (e.report_size >= 1 && e.current_value != 0) {
            const hidparser::Usage usage { uint16_t(e.usage_page), uint16_t(e.usage) };
            tree->descriptor.setUsage(ReportType::Output, usage, report.data(), report.size());
        }
    }
    return report;
}

void hid_element_store(hid_device_element *element, int32_t raw)
{
    element->last_raw = raw;
    const int32_t size = element->report_size;
    if (element->logical_min < 0) {
        const uint32_t v = uint32_t(raw);
        if (size <= 0 || size >= 32 || !(v & (uint32_t(1) << (size - 1)))) {
            element->current_value = raw;
        } else {
            const uint32_t mask = (uint32_t(1) << size) - 1;
            element->current_value = int32_t(~(mask & ~v));
        }
        return;
    }
    if (element->isarray == 0) {
        element->current_value = raw;
        return;
    }
    if (raw != 0) {
        element->usage = element->usage_min + raw;
        element->current_value = 1;
        element->array_item = raw;
    } else {
        element->current_value = 0;
        element->array_item = 0;
    }
}
