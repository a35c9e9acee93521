#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "libks/libks_export.h"

namespace ks::tracker {

struct Event;
struct ScreenView;

/// The client's two reporting channels as the hub and the sign-in use them: usage events for
/// the analytics tracker and statistics records for the chat back end.
class LIBKS_EXPORT ITrackerService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ITrackerService() override;

    virtual void SendEvent(
        const QString &category, const QString &action, const QString &label = QString()) = 0;
    /// One statistics record of that type; flush sends what is pending at once.
    virtual void PushStat(const QString &type, const QJsonObject &data, bool flush) = 0;

    // What the process-wide front (tracker.h) hands over. The defaults pass an event on as
    // its category, action and label and drop screen views.
    virtual void PushEvent(const Event &event);
    virtual void PushScreenView(const ScreenView &screenView);
    /// All events in order, then all screen views in order.
    virtual void PushMessages(const QList<Event> &events, const QList<ScreenView> &screenViews);

    /// A parameter sent with every later event; a null or empty value removes it.
    void SetCommonParameter(const QString &name, const QVariant &value);
    QVariant CommonParameter(const QString &name) const { return m_commonParameters.value(name); }
    QVariantMap CommonParameters() const { return m_commonParameters; }

public slots:
    virtual void OnLogin() = 0;
    virtual void OnLogout() = 0;
    /// Finishes both channels; finished follows once.
    virtual void OnQuit() = 0;

signals:
    void finished();

private:
    QVariantMap m_commonParameters;
};

} // namespace ks::tracker
