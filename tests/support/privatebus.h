#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>

namespace kstest {

/// A private D-Bus message bus for one test, standing in for the session or system
/// bus, so tests never talk to the machine's real buses.
class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    /// Starts dbus-daemon; false when it is not installed or does not come up.
    bool start();
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace kstest
