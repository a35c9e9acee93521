#pragma once

// The report parser of one open headset: its collections and elements read once from the
// report descriptor, input reports decoded into changed elements, output reports built
// from the values of the output elements. Plain records and free functions, no locks: a
// tree is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "hidparser/reportdescriptor.h"
#include "kshid/kshid_export.h"

struct hid_link_node;

/// One usage the device declares.
struct KSHID_EXPORT hid_device_element
{
    int32_t index = 0;
    /// 1 input, 2 output, 3 feature.
    int32_t io_type = 0;
    int32_t type = 0;
    int32_t usage_page = 0;
    int32_t usage = 0;
    int32_t usage_min = 0;
    int32_t usage_max = 0;
    int32_t isvariable = 0;
    int32_t isarray = 0;
    int32_t isrelative = 0;
    int32_t logical_min = 0;
    int32_t logical_max = 0;
    int32_t phys_min = 0;
    int32_t phys_max = 0;
    int32_t unit_exponent = 0;
    int32_t unit = 0;
    int32_t report_size = 0;
    int32_t report_id = 0;
    int32_t report_index = 0;
    int32_t last_raw = 0;
    int32_t current_value = 0;
    int32_t array_item = 0;
    /// Decoding reports the element even when unchanged.
    int32_t report_always = 0;
    hid_device_element *next_element = nullptr;
    hid_link_node *parent_collection = nullptr;
};

/// One collection of the device; the tree's root stands for the whole device.
struct KSHID_EXPORT hid_link_node
{
    int32_t index = 0;
    int32_t collection_type = 0;
    int32_t usage_page = 0;
    int32_t usage = 0;
    int32_t element_count = 0;
    int32_t child_count = 0;
    hid_link_node *parent = nullptr;
    hid_link_node *next_sibling = nullptr;
    hid_link_node *first_child = nullptr;
    /// Where the node's elements begin on the device-wide chain.
    hid_device_element *first_element = nullptr;
};

using hid_element_callback = void (*)(hid_device_element *element, void *user_data);

/// The parsed device.
struct KSHID_EXPORT hid_caps_tree
{
    /// The platform's parsing data.
    hidparser::ReportDescriptor descriptor;
    hid_link_node root;
    std::deque<hid_link_node> nodes;
    /// Every element in creation order; the chain links them in the same order.
    std::deque<hid_device_element> elements;
    /// Report ids used by the elements, beginning with 0, in order of first appearance.
    std::vector<int32_t> report_ids;
    hid_element_callback callback = nullptr;
    void *user_data = nullptr;
    /// Why reading the descriptor or decoding the last report was refused.
    std::string error;
};

/// Reads a device's collections and elements from its report descriptor. A descriptor that
/// is refused gives a tree with the root only, no elements and no report id, and the
/// reason in `error`.
KSHID_EXPORT std::unique_ptr<hid_caps_tree> hid_caps_read(const uint8_t *descriptor, size_t length);
/// Registers the one callback of the tree.
KSHID_EXPORT void hid_caps_on_element(
    hid_caps_tree *tree, hid_element_callback callback, void *user_data);
/// Decodes one input report as hidapi reads it (the report id in byte 0 only when the
/// device declares ids) and reports every changed input element to the callback, in chain
/// order: 0 when decoded, -1 when refused (with the reason in the tree's `error`).
KSHID_EXPORT int hid_caps_decode_input(const uint8_t *report, unsigned length, hid_caps_tree *tree);
/// One output report for a report id, built from the values of the output elements
/// (report id in byte 0); empty when it cannot be built.
KSHID_EXPORT std::vector<uint8_t> hid_caps_make_output(hid_caps_tree *tree, int report_id);
/// Stores a decoded raw value: sign-extended for signed fields; an array element's item
/// selects its usage.
KSHID_EXPORT void hid_element_store(hid_device_element *element, int32_t raw);
