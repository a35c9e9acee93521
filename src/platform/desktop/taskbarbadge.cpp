/*
 * Shows an unread count on the launcher entry by broadcasting a D-Bus signal, and asks for
 * attention through the window itself. SetCount builds one signal from the stored uri and the
 * object path hashed from it. Nothing is read back, so the caller gets no result to check.
 */
#include "desktop/taskbarbadge.h"

#include <QtDBus/QDBusMessage>
#include <QtGui/QWindow>

namespace desktop {

namespace {

const char kEntryPath[] = "/com/canonical/unity/launcherentry/";
const char kEntryInterface[] = "com.canonical.Unity.LauncherEntry";

// The string hash the launcher-entry library itself puts in the path (djb2).
quint32 UriHash(const QByteArray &uri)
{
    quint32 hash = 5381;
    // The sum wraps modulo 2^32. The text "a" gives 5381 * 33 + 97 = 177670; a byte from 0x80 up
    // counts as negative, so 0xC3 adds -61.
    for (const char c : uri)
        hash = hash * 33 + quint32(static_cast<signed char>(c));
    return hash;
}

} // namespace

LauncherEntryBadge::LauncherEntryBadge(const QDBusConnection &bus, const QString &desktopFile)
    : m_bus(bus)
    , m_appUri(QStringLiteral("application://") + desktopFile)
{
}

QString LauncherEntryBadge::ObjectPath() const
{
    return QLatin1String(kEntryPath) + QString::number(UriHash(m_appUri.toUtf8()));
}

void LauncherEntryBadge::SetCount(int count)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(
        ObjectPath(), QLatin1String(kEntryInterface), QStringLiteral("Update"));
    // A count of -3 goes out as 0 with count-visible false.
    const QVariantMap properties { { QStringLiteral("count"), qint64(qMax(0, count)) },
        { QStringLiteral("count-visible"), count > 0 } };
    update << m_appUri << properties;
    m_bus.send(update);
}

void LauncherEntryBadge::Alert(QWindow *window)
{
    // The urgency hint: the task bar flashes the entry until the window is activated.
    if (window && !window->isActive())
        window->alert(0);
}

std::unique_ptr<ITaskBarBadge> CreateTaskBarBadge(const QString &desktopFile)
{
    return std::make_unique<LauncherEntryBadge>(QDBusConnection::sessionBus(), desktopFile);
}

} // namespace desktop
