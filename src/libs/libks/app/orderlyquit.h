#pragma once

#include <QtCore/QObject>

#include <functional>

#include "libks/libks_export.h"

namespace ks::login {
class Login;
}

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
    /// What a sign-out before quitting may take before the quit goes on without it.
    static constexpr int kSignOutLimitMs = 5000;

    /// quit ends the event loop; it runs once, from the loop.
    explicit OrderlyQuit(std::function<void()> quit, QObject *parent = nullptr);

    /// Asks the tracker to finish and quits when it has; without a tracker, at once from the
    /// loop. Later calls while quitting change nothing.
    void Start(tracker::ITrackerService *tracker, int limitMs = kLimitMs);
    /// As Start, after signing out as the user's own quit does (the stored sign-in stays for
    /// the next start); the sign-out is given at most signOutLimitMs, and is not waited for
    /// once the chat service is out of reach. Without a login, or signed out already, it is
    /// Start.
    void StartSignedOut(login::Login *login, tracker::ITrackerService *tracker,
        int signOutLimitMs = kSignOutLimitMs);
    bool IsQuitting() const { return m_started || m_signingOut; }

private:
    void Finish();

    std::function<void()> m_quit;
    bool m_signingOut = false;
    bool m_started = false;
    bool m_done = false;
};

} // namespace ks::app
