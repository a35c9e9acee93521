#pragma once

#include <string>

struct udev;
struct udev_monitor;

namespace hidparser {

/// Arrival and removal of hidraw nodes as udev announces them, once udev has set the
/// node up. Poll `fd()` for reading and call `receive` until it returns false.
class DeviceMonitor
{
public:
    struct Event
    {
        enum Action { Added, Removed, Other };
        Action action = Other;
        /// The node, such as "/dev/hidraw3".
        std::string devnode;
    };

    DeviceMonitor() = default;
    ~DeviceMonitor();
    DeviceMonitor(const DeviceMonitor &) = delete;
    DeviceMonitor &operator=(const DeviceMonitor &) = delete;

    /// Starts listening; false with the reason in `error` when udev cannot be reached.
    bool open(std::string *error);
    /// The descriptor to poll, -1 before a successful open.
    int fd() const;
    /// Takes the next waiting event without blocking; false when none waits.
    bool receive(Event *event);

private:
    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
};

} // namespace hidparser
