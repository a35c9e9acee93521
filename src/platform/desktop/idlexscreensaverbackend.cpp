#include "desktop/idlexscreensaverbackend.h"

#include <QtCore/QLoggingCategory>

// Xlib defines macros (Bool, Status) that clash with Qt headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace desktop {

namespace {
Q_LOGGING_CATEGORY(lcIdle, "common.idle")
} // namespace

struct XScreenSaverIdleBackend::Connection
{
    Display *display = nullptr;
    XScreenSaverInfo *info = nullptr;
    bool broken = false;

    ~Connection()
    {
        if (info)
            XFree(info);
        if (display)
            XCloseDisplay(display);
    }
};

namespace {

// Xlib ends the process when a connection breaks unless the display has its own exit
// handler; a lost X server must only stop the idle polling.
void markBroken(Display *, void *userData)
{
    *static_cast<bool *>(userData) = true;
}

} // namespace

std::unique_ptr<XScreenSaverIdleBackend> XScreenSaverIdleBackend::create(
    const QByteArray &displayName, QString *reason)
{
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!connection->display) {
        if (reason)
            *reason = QStringLiteral("no X display reachable");
        return nullptr;
    }
    XSetIOErrorExitHandler(connection->display, &markBroken, &connection->broken);

    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(connection->display, &eventBase, &errorBase)) {
        if (reason)
            *reason = QStringLiteral("the X display has no screen-saver extension");
        return nullptr;
    }
    connection->info = XScreenSaverAllocInfo();
    if (!connection->info) {
        if (reason)
            *reason = QStringLiteral("out of memory");
        return nullptr;
    }
    return std::unique_ptr<XScreenSaverIdleBackend>(
        new XScreenSaverIdleBackend(std::move(connection)));
}

XScreenSaverIdleBackend::XScreenSaverIdleBackend(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

XScreenSaverIdleBackend::~XScreenSaverIdleBackend() = default;

int XScreenSaverIdleBackend::getSeconds()
{
    Connection &c = *m_connection;
    if (c.broken || !XScreenSaverQueryInfo(c.display, DefaultRootWindow(c.display), c.info) ||
        c.broken) {
        qCCritical(lcIdle).noquote().nospace() << "XScreenSaverQueryInfo returned not ok";
        return 0;
    }
    // The server counts milliseconds in 32 bits, so whole seconds always fit an int.
    return static_cast<int>(c.info->idle / 1000);
}

} // namespace desktop
