#include "desktop/idlexscreensaverbackend.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>
#include <QtCore/QSocketNotifier>

#include "desktop/logging.h"

// Xlib defines macros (Bool, Status) that clash with Qt headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/extensions/sync.h>

namespace desktop {

struct XScreenSaverIdleBackend::Connection
{
    Display *display = nullptr;
    XScreenSaverInfo *info = nullptr;
    bool broken = false;
    // The server's idle-time counter and an alarm on it; None where the server has none.
    int syncEventBase = 0;
    XSyncCounter idleCounter = None;
    XSyncAlarm inputAlarm = None;
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> onInput;

    ~Connection()
    {
        notifier.reset();
        if (inputAlarm != None && !broken)
            XSyncDestroyAlarm(display, inputAlarm);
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

/// The server's idle-time counter, or None.
XSyncCounter findIdleCounter(Display *display, int *eventBase)
{
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XSyncQueryExtension(display, eventBase, &errorBase) ||
        !XSyncInitialize(display, &major, &minor))
        return None;
    int count = 0;
    XSyncSystemCounter *counters = XSyncListSystemCounters(display, &count);
    XSyncCounter found = None;
    for (int i = 0; counters && i < count; ++i) {
        if (qstrcmp(counters[i].name, "IDLETIME") == 0)
            found = counters[i].counter;
    }
    if (counters)
        XSyncFreeSystemCounterList(counters);
    return found;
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
    connection->idleCounter = findIdleCounter(connection->display, &connection->syncEventBase);
    return std::unique_ptr<XScreenSaverIdleBackend>(
        new XScreenSaverIdleBackend(std::move(connection)));
}

XScreenSaverIdleBackend::XScreenSaverIdleBackend(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
    Connection &c = *m_connection;
    if (c.idleCounter == None)
        return;
    c.notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(c.display), QSocketNotifier::Read);
    QObject::connect(
        c.notifier.get(), &QSocketNotifier::activated, c.notifier.get(), [this] { readEvents(); });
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
    // An alarm the reply brought along waits in Xlib's queue, where the socket does not
    // show it.
    readQueuedEventsLater();
    // The server counts milliseconds in 32 bits, so whole seconds always fit an int.
    return static_cast<int>(c.info->idle / 1000);
}

bool XScreenSaverIdleBackend::notifyNextInput(std::function<void()> onInput)
{
    Connection &c = *m_connection;
    XSyncValue idle;
    if (c.idleCounter == None || c.broken || !XSyncQueryCounter(c.display, c.idleCounter, &idle) ||
        c.broken)
        return false;
    // Input sets the counter back to zero: the alarm goes off once it falls below the
    // idle time read now.
    XSyncValue minusOne;
    XSyncValue below;
    int overflow = 0;
    XSyncIntToValue(&minusOne, -1);
    XSyncValueAdd(&below, idle, minusOne, &overflow);
    XSyncAlarmAttributes attributes {};
    attributes.trigger.counter = c.idleCounter;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.test_type = XSyncNegativeComparison;
    attributes.trigger.wait_value = below;
    XSyncIntToValue(&attributes.delta, 0);
    const unsigned long flags =
        XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue | XSyncCADelta;
    if (c.inputAlarm == None)
        c.inputAlarm = XSyncCreateAlarm(c.display, flags, &attributes);
    else
        XSyncChangeAlarm(c.display, c.inputAlarm, flags, &attributes);
    XFlush(c.display);
    if (c.broken || c.inputAlarm == None)
        return false;
    c.onInput = std::move(onInput);
    readQueuedEventsLater();
    return true;
}

void XScreenSaverIdleBackend::readQueuedEventsLater()
{
    Connection &c = *m_connection;
    if (c.notifier && !c.broken && XEventsQueued(c.display, QueuedAlready) > 0) {
        QMetaObject::invokeMethod(
            c.notifier.get(), [this] { readEvents(); }, Qt::QueuedConnection);
    }
}

void XScreenSaverIdleBackend::readEvents()
{
    Connection &c = *m_connection;
    bool input = false;
    while (!c.broken && XPending(c.display) > 0) {
        XEvent event;
        XNextEvent(c.display, &event);
        if (event.type != c.syncEventBase + XSyncAlarmNotify)
            continue;
        const auto *alarm = reinterpret_cast<const XSyncAlarmNotifyEvent *>(&event);
        if (alarm->alarm == c.inputAlarm && alarm->state != XSyncAlarmDestroyed)
            input = true;
    }
    if (c.broken) {
        // A lost server sends nothing more; polling takes over.
        c.notifier->setEnabled(false);
        qCWarning(lcIdle).noquote()
            << "the X display was lost: the next input is no longer noticed";
    }
    if (input && c.onInput) {
        // Taken out first: the call may ask for the next notice.
        const std::function<void()> onInput = std::move(c.onInput);
        c.onInput = nullptr;
        onInput();
    }
}

} // namespace desktop
