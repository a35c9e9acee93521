/*
 * Looks up a test model's record in the compiled-in table by its ids.
 */
#include "hidmodels.h"

#include "kshid/hiddevicedict.h"

namespace kstest::models {

hid::HidCode codes(Model model)
{
    return hid::HidDeviceDict::codesForDevice(model.vendorId, model.productId);
}

} // namespace kstest::models
