#pragma once

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "desktop/desktop_export.h"
#include "desktop/iidlebackend.h"

namespace desktop {

/// Idle time from the X server's screen-saver extension, over a display connection of its own;
/// the next input is noticed through an alarm on the server's idle-time counter (the
/// synchronisation extension) where the server has one.
class KSDESKTOP_EXPORT XScreenSaverIdleBackend final : public IIdleBackend
{
public:
    /// Connects to the display (the DISPLAY environment variable when the name is empty).
    /// Null, with the reason in `reason`, when no X display is reachable or it lacks the
    /// screen-saver extension.
    static std::unique_ptr<XScreenSaverIdleBackend> create(
        const QByteArray &displayName, QString *reason = nullptr);
    ~XScreenSaverIdleBackend() override;

    /// Seconds since the last input on the display; 0 (logged) when the query fails.
    int getSeconds() override;
    bool notifyNextInput(std::function<void()> onInput) override;

private:
    struct Connection;
    explicit XScreenSaverIdleBackend(std::unique_ptr<Connection> connection);
    void readEvents();
    /// Reads events an earlier request's reply left queued, from the event loop.
    void readQueuedEventsLater();

    std::unique_ptr<Connection> m_connection;
};

} // namespace desktop
