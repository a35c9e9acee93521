#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include "kstracker/event.h"
#include "kstracker/screenview.h"
#include "libks/app/iloginservice.h"
#include "libks/libks_export.h"
#include "libks/tracker/itrackerservice.h"

namespace ks::tracker {

/// The process-wide state behind the free functions of tracker.h: the bound tracker service,
/// the two waiting queues and the values the event catalogue keeps between calls. The service
/// hub binds it once it has made its tracker service; nothing here looks for the hub.
class LIBKS_EXPORT Implementer
{
public:
    static constexpr int kQueueLimit = 200;

    static Implementer &Instance();

    /// Binds to a service and hands it the queues (which are emptied either way); `login`
    /// gives the account of the error records.
    void Bind(ITrackerService *service, app::ILoginService *login = nullptr);
    bool IsValid() const;

    void SendEvent(const QString &category, const QString &action, const QString &label,
        const QVariant &value, const QMap<QString, QVariant> &params);
    void SendScreenView(const QString &name, const QMap<QString, QVariant> &params);

    ITrackerService *Service() const { return m_service; }
    /// The account chosen at sign-in; empty without a bound login.
    QString Account() const;

    QVariant Value(const QString &key) const { return m_values.value(key); }
    /// A null value removes the key.
    void SetValue(const QString &key, const QVariant &value);
    void RemoveValue(const QString &key) { m_values.remove(key); }
    void ClearQueues();

    int QueuedEvents() const { return int(m_events.size()); }
    int QueuedScreenViews() const { return int(m_screenViews.size()); }

private:
    Implementer() = default;

    QPointer<ITrackerService> m_service;
    QPointer<app::ILoginService> m_login;
    bool m_initialized = false;
    QList<Event> m_events;
    QList<ScreenView> m_screenViews;
    QMap<QString, QVariant> m_values;
};

} // namespace ks::tracker
