#include "kshid/hidreader.h"

namespace hid {

HidReader::~HidReader() = default;

} // namespace hid
