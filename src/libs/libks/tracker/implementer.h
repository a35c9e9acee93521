#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include "kstracker/event.h"
#include "kstracker/screenview.h"
#include "libks/libks_export.h"
#include "libks/tracker/itrackerservice.h"

namespace ks::tracker {

/// The process-wide state behind the free functions of tracker.h: the bound tracker service,
/// the two waiting queues and the values the event catalogue keeps between calls.
class LIBKS_EXPORT Implementer
{
public:
    static constexpr int kQueueLimit = 200;

    /// Tries to bind first whenever no service is bound.
    static Implementer &Instance();

    /// Binds to the running client's tracker service, if it has one yet.
    void Initialize();
    /// Binds to a service and hands it the queues (which are emptied either way).
    void Bind(ITrackerService *service);
    bool IsValid() const;

    void SendEvent(const QString &category, const QString &action, const QString &label,
        const QVariant &value, const QMap<QString, QVariant> &params);
    void SendScreenView(const QString &name, const QMap<QString, QVariant> &params);

    ITrackerService *Service() const { return m_service; }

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
    bool m_initialized = false;
    QList<Event> m_events;
    QList<ScreenView> m_screenViews;
    QMap<QString, QVariant> m_values;
};

} // namespace ks::tracker
