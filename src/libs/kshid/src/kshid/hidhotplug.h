#pragma once

#include <memory>

#include <QtCore/QObject>

#include "kshid/kshid_export.h"

class QSocketNotifier;

namespace hidparser {
class DeviceMonitor;
}

namespace hid {

/// Arrival and removal of HID interfaces. Made with `watchSystem` false it only relays
/// what is emitted on it (for callers that learn of devices another way).
class KSHID_EXPORT HidHotplug : public QObject
{
    Q_OBJECT

public:
    explicit HidHotplug(bool watchSystem, QObject *parent = nullptr);
    ~HidHotplug() override;

    /// Whether the system's notices reach this object.
    bool isWatching() const { return m_notifier != nullptr; }

Q_SIGNALS:
    /// An interface is ready to be opened, by its path.
    void interfaceAdded(const QString &path);
    void interfaceRemoved(const QString &path);

private:
    void readEvents();

    std::unique_ptr<hidparser::DeviceMonitor> m_monitor;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace hid
