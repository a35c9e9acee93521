/*
 * Restarts a single-shot timer on each missed-count, activation or tab signal and, when it fires,
 * clears the history's missed count if the window state allows it. A signal during the wait starts
 * it over, so this path needs a quiet interval first, while ResetNotSeenCount clears at once. The
 * window and the timer are held through QPointer and tested before use.
 */
#include "libks/call/calllogseencountupdater.h"

#include "kschat/irecentcalls.h"
#include "libks/call/calllogwindowstate.h"

#include "common/logger/logger.h"
#include <QtCore/QTimer>

KS_LOG_CATEGORY("libks.missedcalls");

namespace ks::gui::calllog {

CallLogSeenCountUpdater::CallLogSeenCountUpdater(
    const ks::chat::IRecentCallsPtr &callLog, CallLogWindowState *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    if (m_window) {
        connect(m_window, &CallLogWindowState::activeWindowChanged, this,
            &CallLogSeenCountUpdater::RestartUpdatingTimer);
        connect(m_window, &CallLogWindowState::tabChanged, this,
            &CallLogSeenCountUpdater::RestartUpdatingTimer);
    }
    m_updatingTimer = new QTimer(this);
    m_updatingTimer->setSingleShot(true);
    m_updatingTimer->setInterval(kSeenDelayMs);
    connect(m_updatingTimer, &QTimer::timeout, this, &CallLogSeenCountUpdater::UpdateSeenCount);
    SetCallLog(callLog);
}

CallLogSeenCountUpdater::~CallLogSeenCountUpdater() = default;

void CallLogSeenCountUpdater::SetCallLog(const ks::chat::IRecentCallsPtr &callLog)
{
    // Setting the same history again leaves a running wait alone.
    if (callLog == m_callLog)
        return;
    // Without this the old history would go on restarting the timer.
    if (m_callLog)
        disconnect(m_callLog.data(), nullptr, this, nullptr);
    m_callLog = callLog;
    if (m_callLog) {
        connect(m_callLog.data(), &ks::chat::IRecentCalls::missedCountChanged, this,
            &CallLogSeenCountUpdater::RestartUpdatingTimer);
    }
    // A wait begun for the previous history must not clear the new one's count.
    StopUpdatingTimer();
}

void CallLogSeenCountUpdater::ResetNotSeenCount()
{
    if (m_callLog)
        m_callLog->ResetMissedCount();
}

void CallLogSeenCountUpdater::UpdateSeenCount()
{
    // The window is asked when the timer fires, not when it was started, so leaving the call log
    // during the wait keeps the count.
    const bool active = m_window && m_window->IsActiveWindow();
    const bool opened = m_window && m_window->IsCallLogOpened();
    if (m_callLog && m_callLog->GetMissedCount() != 0) {
        LOG_DEBUG() << "IsActive = " << int(active) << " IsCallLogOpened = " << int(opened)
                    << " Missed Count = " << m_callLog->GetMissedCount();
    }
    // Nothing is retried here; the next signal starts another wait.
    if (!active || !opened || !m_callLog)
        return;
    m_callLog->ResetMissedCount();
}

void CallLogSeenCountUpdater::StopUpdatingTimer()
{
    if (m_updatingTimer && m_updatingTimer->isActive())
        m_updatingTimer->stop();
}

void CallLogSeenCountUpdater::RestartUpdatingTimer()
{
    if (m_updatingTimer)
        m_updatingTimer->start();
}

} // namespace ks::gui::calllog
