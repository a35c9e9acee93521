#include "libks/app/orderlyquit.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "kschat/isession.h"
#include "libks/login/login.h"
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

void OrderlyQuit::StartSignedOut(
    login::Login *login, tracker::ITrackerService *tracker, int signOutLimitMs)
{
    if (m_started || m_signingOut)
        return;
    using State = login::Login::State;
    const State state = login ? login->GetState() : State::kUnregistered;
    if (state == State::kUnregistered || state == State::kInitializing) {
        Start(tracker);
        return;
    }
    m_signingOut = true;
    QPointer<tracker::ITrackerService> guarded(tracker);
    const auto next = [this, guarded] {
        if (!m_signingOut)
            return;
        m_signingOut = false;
        Start(guarded.data());
    };
    // Queued: the tracker's last records follow the sign-out's own.
    connect(login, &login::Login::unregistered, this, next, Qt::QueuedConnection);
    QTimer::singleShot(signOutLimitMs, this, next);
    // Services out of reach cannot take a sign-out: once the chat service is known to be
    // gone (and the network with it, as a rule), the quit goes on while the sign-out carries
    // on as far as it can, instead of waiting for answers that cannot come.
    const chat::ISessionPtr session = login->GetChatSession();
    if (session) {
        connect(
            session.data(), &chat::ISession::serviceReachableChanged, this,
            [next](bool reachable) {
                if (!reachable)
                    next();
            },
            Qt::QueuedConnection);
    }
    if (state != State::kUnregistering)
        login->logout(true, false);
    if (session && !session->IsServiceReachable())
        QTimer::singleShot(0, this, next);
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
