#pragma once

// Report descriptors of the test headsets, written out item by item.

#include <QtCore/QByteArray>

namespace kstest::descriptors {

inline QByteArray bytes(std::initializer_list<unsigned char> list)
{
    return QByteArray(reinterpret_cast<const char *>(list.begin()), qsizetype(list.size()));
}

/// A telephony headset without report ids.
/// Input, 1 byte: bit 0 Hook Switch, bit 1 Line Busy Tone (absolute), bit 2 Flash,
/// bit 3 Drop, bit 4 Phone Mute, bit 5 Redial (relative), 2 bits padding.
/// Output, 1 byte: bit 0 Off-Hook, 1 Mute, 2 Ring, 3 Hold, 4 Microphone, 5 On-Line,
/// 2 bits padding.
inline QByteArray telephonyHeadset()
{
    return bytes({
        0x05, 0x0B, // Usage Page (Telephony)
        0x09, 0x05, // Usage (Headset)
        0xA1, 0x01, // Collection (Application)
        0x15, 0x00, //   Logical Minimum (0)
        0x25, 0x01, //   Logical Maximum (1)
        0x75, 0x01, //   Report Size (1)
        0x09, 0x20, //   Usage (Hook Switch)
        0x09, 0x97, //   Usage (Line Busy Tone)
        0x95, 0x02, //   Report Count (2)
        0x81, 0x02, //   Input (Data, Variable, Absolute)
        0x09, 0x21, //   Usage (Flash)
        0x09, 0x26, //   Usage (Drop)
        0x09, 0x2F, //   Usage (Phone Mute)
        0x09, 0x24, //   Usage (Redial)
        0x95, 0x04, //   Report Count (4)
        0x81, 0x06, //   Input (Data, Variable, Relative)
        0x95, 0x02, //   Report Count (2)
        0x81, 0x03, //   Input (Constant, Variable, Absolute)
        0x05, 0x08, //   Usage Page (LEDs)
        0x09, 0x17, //   Usage (Off-Hook)
        0x09, 0x09, //   Usage (Mute)
        0x09, 0x18, //   Usage (Ring)
        0x09, 0x20, //   Usage (Hold)
        0x09, 0x21, //   Usage (Microphone)
        0x09, 0x2A, //   Usage (On-Line)
        0x95, 0x06, //   Report Count (6)
        0x91, 0x02, //   Output (Data, Variable, Absolute)
        0x95, 0x02, //   Report Count (2)
        0x91, 0x03, //   Output (Constant, Variable, Absolute)
        0xC0, // End Collection
    });
}

/// A headset on vendor pages with report ids, and a volume control beside it.
/// Report 1 (input, 1 byte): bit 0 0xFF30:0x20, bit 1 0xFF30:0x2F, bit 2 0xFF30:0x21.
/// Report 2 (output, 1 byte): 0xFF40 usages 0x17, 0x09, 0x18, 0x20, 0x21, 0x2A in bits 0-5.
/// Report 3 (input, 1 byte): bit 0 Volume Increment, bit 1 Volume Decrement (Consumer).
inline QByteArray vendorHeadset()
{
    return bytes({
        0x06, 0x00, 0xFF, // Usage Page (Vendor 0xFF00)
        0x09, 0x05, // Usage (0x05)
        0xA1, 0x01, // Collection (Application)
        0x85, 0x01, //   Report ID (1)
        0x06, 0x30, 0xFF, //   Usage Page (Vendor 0xFF30)
        0x15, 0x00, //   Logical Minimum (0)
        0x25, 0x01, //   Logical Maximum (1)
        0x75, 0x01, //   Report Size (1)
        0x09, 0x20, //   Usage (0x20)
        0x09, 0x2F, //   Usage (0x2F)
        0x09, 0x21, //   Usage (0x21)
        0x95, 0x03, //   Report Count (3)
        0x81, 0x02, //   Input (Data, Variable, Absolute)
        0x95, 0x05, //   Report Count (5)
        0x81, 0x03, //   Input (Constant, Variable, Absolute)
        0x85, 0x02, //   Report ID (2)
        0x06, 0x40, 0xFF, //   Usage Page (Vendor 0xFF40)
        0x09, 0x17, //   Usage (0x17)
        0x09, 0x09, //   Usage (0x09)
        0x09, 0x18, //   Usage (0x18)
        0x09, 0x20, //   Usage (0x20)
        0x09, 0x21, //   Usage (0x21)
        0x09, 0x2A, //   Usage (0x2A)
        0x95, 0x06, //   Report Count (6)
        0x91, 0x02, //   Output (Data, Variable, Absolute)
        0x95, 0x02, //   Report Count (2)
        0x91, 0x03, //   Output (Constant, Variable, Absolute)
        0xC0, // End Collection
        0x05, 0x0C, // Usage Page (Consumer)
        0x09, 0x01, // Usage (Consumer Control)
        0xA1, 0x01, // Collection (Application)
        0x85, 0x03, //   Report ID (3)
        0x09, 0xE9, //   Usage (Volume Increment)
        0x09, 0xEA, //   Usage (Volume Decrement)
        0x95, 0x02, //   Report Count (2)
        0x81, 0x02, //   Input (Data, Variable, Absolute)
        0x95, 0x06, //   Report Count (6)
        0x81, 0x03, //   Input (Constant, Variable, Absolute)
        0xC0, // End Collection
    });
}

/// A telephony headset whose fields are ranges, arrays and signed values.
/// Report 1 (input, 3 bytes):
///   byte 0: bits 0-2 Hook Switch, Flash, Hold (0x20-0x22, a range), 5 bits padding;
///   byte 1: two 2-bit array slots (items 1 Drop, 2 Phone Mute, 3 Programmable Button),
///           4 bits padding;
///   byte 2: bits 0-3 a signed value 0xFF00:0x01 (-8 to 7), bits 4-7 padding.
/// Report 2 (output, 2 bytes): the LED range 0x09 (Mute) to 0x18 (Ring) in bits 0-15.
/// The LEDs sit in a logical collection inside the application collection.
inline QByteArray mixedFieldsHeadset()
{
    return bytes({
        0x05, 0x0B, // Usage Page (Telephony)
        0x09, 0x05, // Usage (Headset)
        0xA1, 0x01, // Collection (Application)
        0x85, 0x01, //   Report ID (1)
        0x15, 0x00, //   Logical Minimum (0)
        0x25, 0x01, //   Logical Maximum (1)
        0x75, 0x01, //   Report Size (1)
        0x19, 0x20, //   Usage Minimum (Hook Switch)
        0x29, 0x22, //   Usage Maximum (Hold)
        0x95, 0x03, //   Report Count (3)
        0x81, 0x02, //   Input (Data, Variable, Absolute)
        0x95, 0x05, //   Report Count (5)
        0x81, 0x03, //   Input (Constant, Variable, Absolute)
        0x09, 0x26, //   Usage (Drop)
        0x09, 0x2F, //   Usage (Phone Mute)
        0x09, 0x07, //   Usage (Programmable Button)
        0x15, 0x01, //   Logical Minimum (1)
        0x25, 0x03, //   Logical Maximum (3)
        0x75, 0x02, //   Report Size (2)
        0x95, 0x02, //   Report Count (2)
        0x81, 0x00, //   Input (Data, Array, Absolute)
        0x75, 0x04, //   Report Size (4)
        0x95, 0x01, //   Report Count (1)
        0x81, 0x03, //   Input (Constant, Variable, Absolute)
        0x06, 0x00, 0xFF, //   Usage Page (Vendor 0xFF00)
        0x09, 0x01, //   Usage (0x01)
        0x15, 0xF8, //   Logical Minimum (-8)
        0x25, 0x07, //   Logical Maximum (7)
        0x81, 0x02, //   Input (Data, Variable, Absolute)
        0x81, 0x03, //   Input (Constant, Variable, Absolute)
        0x05, 0x08, //   Usage Page (LEDs)
        0x09, 0x01, //   Usage (0x01)
        0xA1, 0x02, //   Collection (Logical)
        0x85, 0x02, //     Report ID (2)
        0x15, 0x00, //     Logical Minimum (0)
        0x25, 0x01, //     Logical Maximum (1)
        0x75, 0x01, //     Report Size (1)
        0x95, 0x10, //     Report Count (16)
        0x19, 0x09, //     Usage Minimum (Mute)
        0x29, 0x18, //     Usage Maximum (Ring)
        0x91, 0x02, //     Output (Data, Variable, Absolute)
        0xC0, //   End Collection
        0xC0, // End Collection
    });
}

} // namespace kstest::descriptors
