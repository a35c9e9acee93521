/*
 * Decides when a displayed message counts as seen and emits setSeen for it, leaving the marking to
 * the receiver. Two single-shot timers run in turn: the first sets m_visible, the second emits.
 * SeenConditionHolds is asked again before each emission, so a window that lost focus meanwhile
 * stops it. Until IsSeen turns true, setSeen may come more than once for the same message.
 */
#include "libks/gui/history/base/controllers/messageseenstatusupdater.h"

#include <QtCore/QTimer>

#include "kschat/imessage.h"
#include "libks/call/callmessages.h"

namespace ks::gui::history {

MessageSeenStatusUpdater::MessageSeenStatusUpdater(
    std::function<bool()> windowActive, QObject *parent)
    : QObject(parent)
    , m_windowActive(std::move(windowActive))
{
    m_seenTimer = new QTimer(this);
    m_seenTimer->setSingleShot(true);
    m_seenTimer->setInterval(kSeenMs);
    connect(m_seenTimer, &QTimer::timeout, this, &MessageSeenStatusUpdater::OnSeenTimerTimeout);
    m_shownTimer = new QTimer(this);
    m_shownTimer->setSingleShot(true);
    m_shownTimer->setInterval(kShownMs);
    connect(
        m_shownTimer, &QTimer::timeout, this, &MessageSeenStatusUpdater::OnIndexWidgetShownTimeout);
    // Queued, so emitting setSeenLater returns first and SetSeen runs from the event loop, without
    // either timer but with the same condition.
    connect(this, &MessageSeenStatusUpdater::setSeenLater, this, &MessageSeenStatusUpdater::SetSeen,
        Qt::QueuedConnection);
}

MessageSeenStatusUpdater::~MessageSeenStatusUpdater() = default;

bool MessageSeenStatusUpdater::SeenConditionHolds() const
{
    return IsIncoming(m_message) && !IsSeen(m_message) && m_visible && m_windowActive &&
        m_windowActive();
}

void MessageSeenStatusUpdater::SetMessage(ks::chat::IMessagePtr message)
{
    if (message == m_message)
        return;
    if (m_message)
        m_message->disconnect(this);
    m_message = std::move(message);
    if (m_message)
        connect(m_message.data(), &ks::chat::IMessage::changed, this,
            &MessageSeenStatusUpdater::StartTimerIfVisible);
    StartTimerIfVisible();
}

void MessageSeenStatusUpdater::SetMessageIsVisible(bool on)
{
    if (on)
        OnIndexWidgetShown();
    else
        OnIndexWidgetHided();
}

void MessageSeenStatusUpdater::OnIndexWidgetShown()
{
    m_shownTimer->stop();
    m_shownTimer->start();
}

void MessageSeenStatusUpdater::OnIndexWidgetHided()
{
    m_shownTimer->stop();
    if (!m_visible)
        return;
    // Asked while m_visible is still true, because the condition needs it. Hidden 950 ms after
    // being shown, the message is reported at once; hidden after 700 ms, m_visible was never set
    // and nothing is sent.
    if (SeenConditionHolds())
        emit setSeen(m_message);
    m_seenTimer->stop();
    m_visible = false;
}

void MessageSeenStatusUpdater::OnIndexWidgetShownTimeout()
{
    m_visible = true;
    StartTimerIfVisible();
}

void MessageSeenStatusUpdater::StartTimerIfVisible()
{
    // Starting a running timer restarts it, so each change of the message puts the report off by
    // another 100 ms.
    if (SeenConditionHolds())
        m_seenTimer->start();
}

void MessageSeenStatusUpdater::OnSeenTimerTimeout()
{
    SetSeen();
}

void MessageSeenStatusUpdater::SetSeen()
{
    if (SeenConditionHolds())
        emit setSeen(m_message);
}

} // namespace ks::gui::history
