#pragma once

#include <QtCore/QString>
#include <QtDBus/QDBusConnection>

#include <memory>

#include "desktop/desktop_export.h"

class QWindow;

namespace desktop {

/// The unread count on the application's task-bar or dock entry, and the request for the
/// user's attention when something new arrives while the window is in the background.
class KSDESKTOP_EXPORT ITaskBarBadge
{
public:
    virtual ~ITaskBarBadge() = default;
    /// Shows the count; 0 or less hides it.
    virtual void SetCount(int count) = 0;
    /// Marks the window urgent until the user turns to it; an active window is left alone.
    virtual void Alert(QWindow *window) = 0;
};

/// The launcher-entry form that Plasma and the common docks read: the signal
/// com.canonical.Unity.LauncherEntry "Update" on the session bus, for the desktop file.
class KSDESKTOP_EXPORT LauncherEntryBadge : public ITaskBarBadge
{
public:
    /// desktopFile: the name of the application's desktop file ("name.desktop").
    LauncherEntryBadge(const QDBusConnection &bus, const QString &desktopFile);

    void SetCount(int count) override;
    void Alert(QWindow *window) override;

    /// "application://" and the desktop file.
    QString AppUri() const { return m_appUri; }
    /// The object path the signal is sent from: the launcher-entry path and a hash of the
    /// application's uri, so that two applications never share one.
    QString ObjectPath() const;

private:
    QDBusConnection m_bus;
    QString m_appUri;
};

/// The badge of this system, on the session bus.
KSDESKTOP_EXPORT std::unique_ptr<ITaskBarBadge> CreateTaskBarBadge(const QString &desktopFile);

} // namespace desktop
