/*
 * Follows the video conferences of the conversation's account and opens them. Signals of the
 * watched session lead to OnChatVcsUpdated, which reads the list again into m_chatVcs, filtered by
 * account and sorted by start time. ChatVcsOf matches a message to that list by session id: with a
 * match the meeting is opened by link, without one the call log is opened instead.
 */
#include "models/messages/messagelistmodel.h"

#include <QtCore/QUrl>

#include <algorithm>

#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"

namespace Models {

using namespace ks::gui::history;

namespace {

// Gives null for a null message, for one without an event payload and for events other than video
// calls, so callers need a single test.
QSharedPointer<ks::chat::IChatEventPayload> ChatVcsPayload(const ks::chat::IMessagePtr &message)
{
    const auto payload = message ? GetChatEventPayload(message) : nullptr;
    return payload && payload->GetEventKind() == ks::chat::IChatEventPayload::VideoCallEvent
        ? payload
        : nullptr;
}

} // namespace

// Old connections are dropped first, so a repeated call neither doubles the updates nor keeps
// those of the previous session. A null session just ends the watching.
void MessageListModel::WatchChatVcs(const ks::chat::ISessionPtr &session)
{
    for (const auto &connection : std::as_const(m_chatVcsConnections))
        disconnect(connection);
    m_chatVcsConnections.clear();
    if (!session)
        return;
    using S = ks::chat::ISession;
    // The conference carried by the signal is ignored, since the handler reads the list again;
    // that is why one handler can serve added, removed and received alike.
    const auto updated = [this](const ks::chat::VcsConferenceInfo &) { OnChatVcsUpdated(); };
    m_chatVcsConnections = {
        connect(session.data(), &S::chatVcsConferenceInfoReceived, this, updated),
        connect(session.data(), &S::chatVcsConferenceAdded, this, updated),
        connect(session.data(), &S::chatVcsConferenceRemoved, this, updated),
    };
}

void MessageListModel::OnChatVcsUpdated()
{
    const auto session = Session();
    m_chatVcs = session ? session->GetChatVcsConferences() : QList<ks::chat::VcsConferenceInfo>();
    if (!m_conversation) {
        m_chatVcs.clear();
        return;
    }
    const QString account = m_conversation->GetAccount();
    m_chatVcs.erase(std::remove_if(m_chatVcs.begin(), m_chatVcs.end(),
                        [&account](const auto &info) { return info.account != account; }),
        m_chatVcs.end());
    // Ascending order puts the latest start last, which openChatVcs() without arguments relies on.
    // Starts at 12, 9 and 10 become 9, 10, 12.
    std::stable_sort(m_chatVcs.begin(), m_chatVcs.end(),
        [](const auto &a, const auto &b) { return a.startTime < b.startTime; });
    if (rowCount() > 0)
        EmitDataChanged(0, rowCount() - 1, { VideoCallActiveRole, VideoCallTimeRole });
}

// The pointer leads into m_chatVcs and is good only until OnChatVcsUpdated rebuilds that list, so
// it must not be stored.
const ks::chat::VcsConferenceInfo *MessageListModel::ChatVcsOf(
    const ks::chat::IMessagePtr &message) const
{
    const auto payload = ChatVcsPayload(message);
    if (!payload || payload->GetSessionId().isEmpty())
        return nullptr;
    const QString sessionId = payload->GetSessionId();
    const auto it = std::find_if(m_chatVcs.cbegin(), m_chatVcs.cend(),
        [&sessionId](const auto &info) { return info.sessionId == sessionId; });
    return it == m_chatVcs.cend() ? nullptr : &*it;
}

QString MessageListModel::ChatVcsLink(const QString &accessKey, const QString &sessionId) const
{
    QString address =
        m_environment.meetingJoinAddress ? m_environment.meetingJoinAddress() : QString();
    // The pattern below adds its own slash, so "host//" is first cut to "host". An address made
    // only of slashes ends up empty and gives no link.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (address.isEmpty())
        return {};
    // The key and session come from the service: encoded so that they stay query values.
    return QStringLiteral("%1/?accessKey=%2&sessionId=%3")
        .arg(address, QString::fromLatin1(QUrl::toPercentEncoding(accessKey)),
            QString::fromLatin1(QUrl::toPercentEncoding(sessionId)));
}

// The first branch dereferences m_conversation; both openChatVcs overloads check it before they
// get here.
void MessageListModel::EmitChatVcsLink(const QString &link)
{
    if (link.isEmpty())
        return;
    if (IsMultiUser(m_conversation) && !IsChannel(m_conversation))
        emit openChatVideoLink(link, m_conversation->GetAccount());
    else
        emit openVideoLink(link);
}

void MessageListModel::openChatVcs(const QString &messageId, int rowHint)
{
    const auto message = FindMessageById(messageId, rowHint);
    const auto payload = ChatVcsPayload(message);
    if (!payload || !m_conversation)
        return;
    if (ChatVcsOf(message)) {
        EmitChatVcsLink(ChatVcsLink(payload->GetAccessKey(), payload->GetSessionId()));
        return;
    }
    // Over: the meeting is looked up in the call history instead.
    emit openCallLog(payload->GetCallRecordId(), GetMessageDateTime(message).date());
}

void MessageListModel::openChatVcs()
{
    if (m_chatVcs.isEmpty() || !m_conversation)
        return;
    const auto &latest = m_chatVcs.constLast();
    EmitChatVcsLink(ChatVcsLink(latest.accessKey, latest.sessionId));
}

} // namespace Models
