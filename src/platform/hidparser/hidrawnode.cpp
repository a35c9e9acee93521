/*
 * Fetches a report descriptor from a hidraw node in two requests, first its size and then its
 * bytes. The output is cleared at the start and filled only when both succeed.
 */
#include "hidparser/hidrawnode.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace hidparser {

namespace {

// Reads `errno`, so it must run before another system call can change it.
std::string systemError(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

} // namespace

bool readHidrawDescriptor(
    const std::string &devnode, std::vector<uint8_t> *descriptor, std::string *error)
{
    descriptor->clear();
    // The descriptor request needs no write access; the reader opens the node itself.
    const int fd = ::open(devnode.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = systemError("cannot open " + devnode);
        return false;
    }
    // From here on every path reaches the `close` below, so the descriptor is not leaked.
    bool ok = false;
    int size = 0;
    hidraw_report_descriptor request {};
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0) {
        *error = systemError("cannot ask " + devnode + " for its descriptor size");
    } else if (size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE) {
        *error = devnode + " reports a descriptor of " + std::to_string(size) + " bytes";
    } else {
        // The kernel needs the wanted length in the request; the check above keeps it within the
        // fixed buffer.
        request.size = static_cast<uint32_t>(size);
        if (::ioctl(fd, HIDIOCGRDESC, &request) < 0) {
            *error = systemError("cannot read the descriptor of " + devnode);
        } else {
            descriptor->assign(request.value, request.value + request.size);
            ok = true;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace hidparser
