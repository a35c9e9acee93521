#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hidparser {

/// Reads the report descriptor of a hidraw node (such as "/dev/hidraw3") with hidraw's
/// descriptor request. False with the reason in `error` when the node cannot be opened or
/// does not answer.
bool readHidrawDescriptor(
    const std::string &devnode, std::vector<uint8_t> *descriptor, std::string *error);

} // namespace hidparser
