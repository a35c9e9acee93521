/*
 * Wraps a libudev monitor limited to the hidraw subsystem. `open` sets up the monitor, `fd` gives
 * the socket to wait on, and `receive` turns one waiting udev device into an event.
 */
#include "hidparser/devicemonitor.h"

#include <cstring>

#include <libudev.h>

namespace hidparser {

DeviceMonitor::~DeviceMonitor()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

bool DeviceMonitor::open(std::string *error)
{
    // Opening again while already listening changes nothing.
    if (m_monitor)
        return true;
    m_udev = udev_new();
    if (!m_udev) {
        *error = "udev is not available";
        return false;
    }
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        *error = "cannot listen to udev for hidraw devices";
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        // With the pointer cleared, `fd` keeps answering -1, `receive` returns false, and the
        // destructor does not release the monitor a second time.
        m_monitor = nullptr;
        return false;
    }
    return true;
}

int DeviceMonitor::fd() const
{
    return m_monitor ? udev_monitor_get_fd(m_monitor) : -1;
}

bool DeviceMonitor::receive(Event *event)
{
    if (!m_monitor)
        return false;
    // The monitor's socket is non-blocking: no device means nothing waits.
    udev_device *device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return false;
    const char *action = udev_device_get_action(device);
    const char *node = udev_device_get_devnode(device);
    // Actions other than add and remove are still delivered, as `Other`, so callers must look at
    // the action.
    event->action = Event::Other;
    if (action && std::strcmp(action, "add") == 0)
        event->action = Event::Added;
    else if (action && std::strcmp(action, "remove") == 0)
        event->action = Event::Removed;
    // Copied before the unref below, because the string belongs to the device.
    event->devnode = node ? node : "";
    udev_device_unref(device);
    return true;
}

} // namespace hidparser
