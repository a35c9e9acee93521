#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtDBus/QDBusConnection>

#include "qmlapp/notify/inotificationbackend.h"

class QDBusMessage;

namespace ks::gui::notify {

/// Notices as desktop notifications: the org.freedesktop.Notifications service of the
/// session bus (the Linux form of the system's toast notifications). A click comes back
/// through ActionInvoked with the notice's launch text; the picture travels as a temporary
/// PNG file named by the "image-path" hint; the "desktop-entry" hint names the client's
/// desktop entry.
class SystemNotificationBackend : public INotificationBackend
{
    Q_OBJECT

public:
    static constexpr const char *kAppUserModelId = "com.kavrotele.ksolvek.desktop";
    static constexpr const char *kDesktopEntry = "Z.EROROV";

    /// Uses the session bus.
    explicit SystemNotificationBackend(QObject *parent = nullptr);
    /// Uses the given bus (tests hand a private one).
    SystemNotificationBackend(const QDBusConnection &bus, QObject *parent);
    ~SystemNotificationBackend() override;

    /// Known once the bus has answered whether a notification service exists.
    bool IsAvailable() const override { return m_available; }
    bool Show(const NotificationData &notice) override;
    void Close(int id) override;
    void CloseAll() override;
    void RaiseAll() override { }

    /// The desktop has confirmed the notice (it has the desktop's id) and it is still shown.
    bool IsOnDesktop(int id) const { return m_toasts.value(id).serverId != 0; }

    /// Whether the session bus offers desktop notifications at all (for the settings page).
    static bool IsSupported();

    /// The launch text of a notice: a URL query with "action", "id" and the action's items.
    static QString LaunchText(const NotificationData &notice);
    /// The action a launch text carries.
    static NotificationAction ActionFromLaunchText(const QString &launchText);
    /// The folder of the temporary pictures.
    static QString PictureFolder();

signals:
    /// The bus has answered; IsAvailable tells the outcome.
    void availabilityKnown();

private:
    struct Toast
    {
        uint serverId = 0;
        QString launchText;
        QString key; // group and tag: a later notice with the same key replaces this one
    };

    void CheckService();
    void EnsureDesktopEntry();
    void OnNotifyReply(int id, const QDBusMessage &reply);
    Q_SLOT void OnActionInvoked(uint serverId, const QString &actionKey);
    Q_SLOT void OnNotificationClosed(uint serverId, uint reason);
    /// Forgets the notice and deletes its picture; false when it was not listed.
    bool Remove(int id, bool hide);
    int IdOfServer(uint serverId) const;
    void DeletePicture(int id);

    QDBusConnection m_bus;
    bool m_available = false;
    bool m_bodyMarkup = true;
    int m_pendingChecks = 0;
    QHash<int, Toast> m_toasts;
    QHash<int, QString> m_pictures;
};

/// The name the notice manager knows the desktop presenter by.
using WindowsSystemNotificationBackend = SystemNotificationBackend;

} // namespace ks::gui::notify
