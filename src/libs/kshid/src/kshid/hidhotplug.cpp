#include "kshid/hidhotplug.h"

#include <string>

#include <QtCore/QSocketNotifier>

#include "common/logger/logger.h"
#include "hidparser/devicemonitor.h"

KS_LOG_CATEGORY("kshid.device");

namespace hid {

HidHotplug::HidHotplug(bool watchSystem, QObject *parent)
    : QObject(parent)
{
    if (!watchSystem)
        return;
    m_monitor = std::make_unique<hidparser::DeviceMonitor>();
    std::string error;
    if (!m_monitor->open(&error)) {
        // Headsets are still found when the audio device is chosen; only plugging one in
        // later goes unnoticed.
        LOG_ERROR() << "HID MANAGER no hot-plug notices: " << QString::fromStdString(error);
        m_monitor.reset();
        return;
    }
    m_notifier = new QSocketNotifier(m_monitor->fd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HidHotplug::readEvents);
}

HidHotplug::~HidHotplug()
{
    // Before the monitor closes the descriptor the notifier watches.
    delete m_notifier;
}

void HidHotplug::readEvents()
{
    hidparser::DeviceMonitor::Event event;
    while (m_monitor->receive(&event)) {
        if (event.devnode.empty())
            continue;
        const QString path = QString::fromStdString(event.devnode);
        if (event.action == hidparser::DeviceMonitor::Event::Added)
            Q_EMIT interfaceAdded(path);
        else if (event.action == hidparser::DeviceMonitor::Event::Removed)
            Q_EMIT interfaceRemoved(path);
    }
}

} // namespace hid
