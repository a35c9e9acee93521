#include "libks/app/trackerservice.h"

#include <QtCore/QMetaObject>

#include "kstracker/itracker.h"

namespace ks::app {

TrackerService::TrackerService(QSharedPointer<ks::tracker::ITracker> tracker, QObject *parent)
    : ITrackerService(parent)
    , m_tracker(std::move(tracker))
{
    if (m_tracker)
        connect(
            m_tracker.data(), &ks::tracker::ITracker::finished, this, &ITrackerService::finished);
}

TrackerService::~TrackerService() = default;

void TrackerService::SendEvent(const QString &category, const QString &action, const QString &label)
{
    if (m_tracker && !m_tracker->IsFinishing())
        m_tracker->SendEvent(
            ks::tracker::Event(category, action, label, QVariant(), CommonParameters()));
}

// Events queued while signed out go with the sign-in, those of a session before its end.
void TrackerService::OnLogin()
{
    if (m_tracker && !m_tracker->IsFinishing())
        m_tracker->Flush();
}

void TrackerService::OnLogout()
{
    OnLogin();
}

void TrackerService::OnQuit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    if (m_tracker) {
        m_tracker->FlushAndFinish(kQuitFlushMs);
        return;
    }
    // Queued: the caller connects to finished after asking.
    QMetaObject::invokeMethod(this, &ITrackerService::finished, Qt::QueuedConnection);
}

} // namespace ks::app
