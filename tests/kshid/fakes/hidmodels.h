#pragma once

#include "kshid/hidcode.h"

namespace kstest::models {

/// Vendor and product ids of headsets in the compiled-in table, one per configuration the
/// tests use.
struct Model
{
    quint16 vendorId;
    quint16 productId;
};

constexpr Model Standart { 0x0b0e, 0x030D }; // JABRA_EVOLVE_65
constexpr Model Plantronics { 0x047f, 0xC038 }; // PlantronicsBwC310
constexpr Model JabraLink360 { 0x0b0e, 0xA346 }; // vendor pages
constexpr Model JabraEvolve20 { 0x0b0e, 0x0301 }; // long delay, three hold commands
constexpr Model SenchMbPro2UC { 0x1395, 0x002D }; // five hold commands
constexpr Model Jabra930Pro { 0x0b0e, 0x1016 }; // two hold commands
constexpr Model JabraUcVoice { 0x0b0e, 0x0342 }; // two idle commands

/// The model's record from the compiled-in table.
hid::HidCode codes(Model model);

} // namespace kstest::models
