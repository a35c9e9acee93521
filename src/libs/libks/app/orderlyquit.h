#pragma once

#include <QtCore/QObject>

#include <functional>

#include "libks/libks_export.h"

namespace ks::tracker {
class ITrackerService;
}

namespace ks::app {

/// Ends the event loop only after the tracker service sent what it still holds (its
/// statistics go with the chat session, which needs the loop), or after a bounded wait.
/// Nothing waits on the GUI thread: the quit comes from the loop itself.
class LIBKS_EXPORT OrderlyQuit : public QObject
{
    Q_OBJECT

public:
    /// A little over the tracker service's own limit, so its answer normally decides.
    static constexpr int kLimitMs = 6000;

    /// quit ends the event loop; it runs once, from the loop.
    explicit OrderlyQuit(std::function<void()> quit, QObject *parent = nullptr);

    /// Asks the tracker to finish and quits when it has; without a tracker, at once from the
    /// loop. Later calls while quitting change nothing.
    void Start(tracker::ITrackerService *tracker, int limitMs = kLimitMs);
    bool IsQuitting() const { return m_started; }

private:
    void Finish();

    std::function<void()> m_quit;
    bool m_started = false;
    bool m_done = false;
};

} // namespace ks::app
