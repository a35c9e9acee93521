#include "libks/app/orderlyquit.h"

#include <QtCore/QTimer>

#include "libks/tracker/itrackerservice.h"

namespace ks::app {

OrderlyQuit::OrderlyQuit(std::function<void()> quit, QObject *parent)
    : QObject(parent)
    , m_quit(std::move(quit))
{
}

void OrderlyQuit::Start(tracker::ITrackerService *tracker, int limitMs)
{
    if (m_started)
        return;
    m_started = true;
    if (!tracker) {
        QTimer::singleShot(0, this, &OrderlyQuit::Finish);
        return;
    }
    // Queued: a tracker that finishes inside OnQuit still lets the caller return first.
    connect(tracker, &tracker::ITrackerService::finished, this, &OrderlyQuit::Finish,
        Qt::QueuedConnection);
    QTimer::singleShot(limitMs, this, &OrderlyQuit::Finish);
    tracker->OnQuit();
}

void OrderlyQuit::Finish()
{
    if (m_done)
        return;
    m_done = true;
    if (m_quit)
        m_quit();
}

} // namespace ks::app
