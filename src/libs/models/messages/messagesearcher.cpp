/*
 * Searches the messages of a chat by text and gathers the hits page by page. search() resets the
 * state and starts a timer; when it fires, ApplySearch asks for the first page, and searchMore
 * asks for older ones. Answers reach OnMessagesFound, which merges them into m_messages and keeps
 * that list sorted by date. m_searching marks a request under way, while m_searchingMore tells a
 * further page from the first.
 */
#include "models/messages/messagesearcher.h"

#include <QtCore/QDateTime>

#include <algorithm>

#include "libks/call/callmessages.h"
#include "libks/login/login.h"

namespace Models {

using namespace ks::gui::history;

void MessageSearcher::attachContext(ModelContext *context)
{
    if (!context)
        return;
    // The callbacks below can outlive the context, so they hold a QPointer, which turns null when
    // the context is destroyed. The login is asked for at each call instead of being captured.
    const QPointer<ModelContext> held(context);
    SetTracker([held](const QString &category, const QString &action) {
        if (held)
            held->sendEvent(category, action);
    });
    SetSession([held]() -> ks::chat::ISessionPtr {
        ks::login::Login *current = held ? held->login() : nullptr;
        return current ? current->GetChatSession() : nullptr;
    });
    ks::login::Login *login = context->login();
    if (!login)
        return;
    // SetSession above has already tried to create the query; if there was no session yet, this
    // signal brings the next try.
    connect(login, &ks::login::Login::chatRegistered, this, &MessageSearcher::EnsureSearchQuery);
    connect(login, &ks::login::Login::chatUnregistered, this, &MessageSearcher::OnUnregistered);
}

MessageSearcher::MessageSearcher(QObject *parent)
    : QObject(parent)
    , m_debounceTimer(new QTimer(this))
{
    // Single shot, so one start leads to one ApplySearch, and a restart by search() puts the
    // request off again.
    m_debounceTimer->setSingleShot(true);
    m_debounceTimer->setInterval(m_debounceInterval);
    connect(m_debounceTimer, &QTimer::timeout, this, &MessageSearcher::ApplySearch);
}

MessageSearcher::~MessageSearcher() = default;

void MessageSearcher::SetSession(std::function<ks::chat::ISessionPtr()> session)
{
    m_session = std::move(session);
    EnsureSearchQuery();
}

void MessageSearcher::SetTracker(std::function<void(const QString &, const QString &)> track)
{
    m_track = std::move(track);
}

// Does nothing once a query exists, so it can be called repeatedly and the signals are connected
// once per query. Without a session m_query stays null and a later call tries again.
void MessageSearcher::EnsureSearchQuery()
{
    if (m_query)
        return;
    const auto session = m_session ? m_session() : ks::chat::ISessionPtr();
    if (!session)
        return;
    m_query = session->CreateSearchQuery();
    if (!m_query)
        return;
    m_query->SetMinLength(m_minFilterLength);
    connect(m_query.data(), &ks::chat::ISearchQuery::foundForChat, this,
        &MessageSearcher::OnMessagesFound);
    connect(m_query.data(), &ks::chat::ISearchQuery::notFound, this,
        &MessageSearcher::OnMessagesNotFound);
}

void MessageSearcher::OnUnregistered()
{
    // Runs while m_query is still set, so that Cancel reaches it. The reset at the end lets
    // EnsureSearchQuery create a query for the next session.
    clear();
    // The query belongs to the session that signed out.
    if (m_query)
        disconnect(m_query.data(), nullptr, this, nullptr);
    m_query.reset();
}

QStringList MessageSearcher::ids() const
{
    QStringList ids;
    ids.reserve(m_messages.size());
    for (const auto &message : m_messages)
        ids.append(GetMessageId(message));
    return ids;
}

void MessageSearcher::SetSearching(bool searching)
{
    if (searching == m_searching)
        return;
    m_searching = searching;
    emit searchingChanged(m_searching);
}

void MessageSearcher::SetSearchingMore(bool searchingMore)
{
    if (searchingMore == m_searchingMore)
        return;
    m_searchingMore = searchingMore;
    emit searchingMoreChanged(m_searchingMore);
}

void MessageSearcher::SetMinFilterLength(int length)
{
    m_minFilterLength = length;
    // EnsureSearchQuery passes the length on only when it creates a query, so an existing one must
    // be told here.
    if (m_query)
        m_query->SetMinLength(length);
}

void MessageSearcher::SetDebounceInterval(int milliseconds)
{
    if (milliseconds == m_debounceInterval)
        return;
    m_debounceInterval = milliseconds;
    m_debounceTimer->setInterval(milliseconds);
}

void MessageSearcher::StopDebounce()
{
    if (m_debounceTimer->isActive())
        m_debounceTimer->stop();
}

void MessageSearcher::clear()
{
    if (m_query)
        m_query->Cancel();
    SetSearching(false);
    SetSearchingMore(false);
    if (m_totalCount != 0) {
        m_totalCount = 0;
        emit totalCountChanged(m_totalCount);
    }
    m_filter.clear();
    m_messages.clear();
    // Sent even if the list was already empty, whereas the other signals here come only on a
    // change.
    emit idsChanged({});
}

void MessageSearcher::search(const QString &filter, const QString &account, const QString &toSid,
    const QStringList &types, bool linksFilter)
{
    clear();
    m_filter = filter.trimmed().toLower();
    m_account = account;
    bool ok = false;
    // A bound of 100 is passed on as 101, so message 100 itself can be found.
    const qlonglong bound = toSid.toLongLong(&ok);
    // The service searches below the bound: the newest shown message is included.
    if (ok && bound > 0)
        m_toSid = QString::number(bound + 1);
    m_types = types;
    m_linksFilter = linksFilter;
    m_debounceTimer->start();
}

// m_query must be set, which both callers check. m_filter is sent as it stands, because
// OnMessagesFound compares the text of the answer with it.
void MessageSearcher::Ask(const QString &toSid)
{
    m_query->SearchInChat(
        m_filter, m_account, true, toSid, m_limit, true, true, m_types, m_linksFilter);
    if (m_track)
        m_track(QStringLiteral("msg"), QStringLiteral("search_chat"));
}

void MessageSearcher::ApplySearch()
{
    // The coming answer must count as a first page, otherwise OnMessagesFound would not take over
    // its total.
    SetSearchingMore(false);
    EnsureSearchQuery();
    if (m_account.isEmpty() || m_filter.size() < m_minFilterLength || !m_query)
        return;
    SetSearching(true);
    Ask(m_toSid);
}

void MessageSearcher::searchMore()
{
    // Equal numbers mean that all hits are held. Right after search() both are 0, so a call
    // returns here before StopDebounce and the pending first request isn't lost.
    if (m_messages.size() == m_totalCount || m_searching)
        return;
    StopDebounce();
    if (!m_query || m_messages.isEmpty())
        return;
    // Ids compare as numbers: "99" is older than "100".
    const auto oldest = std::min_element(m_messages.cbegin(), m_messages.cend(),
        [](const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b) {
            return CompareServerIds(GetSid(a), GetSid(b)) < 0;
        });
    // The lowest id held becomes the new bound: with 100 and 99 held, the next page lies below 99.
    const QString sid = GetSid(*oldest);
    if (sid.isEmpty())
        return;
    SetSearching(true);
    SetSearchingMore(true);
    Ask(sid);
}

// Gives milliseconds since the epoch, or 0 if no held message has this id.
qlonglong MessageSearcher::getMessageDate(const QString &id) const
{
    for (const auto &message : m_messages) {
        if (GetMessageId(message) == id)
            return GetRawMessageDateTime(message).toMSecsSinceEpoch();
    }
    return 0;
}

void MessageSearcher::OnMessagesFound(
    const QString &text, const ks::chat::IMessagePtrList &found, qint64 totalCount)
{
    SetSearching(false);
    if (text != m_filter || found.isEmpty()) {
        // A late answer for an earlier text only ends the busy state.
        if (text == m_filter)
            SetSearchingMore(false);
        return;
    }
    // Sent before the merge, so listeners get the page as it came, repeats included, while ids()
    // doesn't show the new hits yet.
    emit messagesFound(found);
    for (const auto &message : found) {
        const bool known = std::any_of(
            m_messages.cbegin(), m_messages.cend(), [&](const ks::chat::IMessagePtr &held) {
                return held == message || GetMessageId(held) == GetMessageId(message);
            });
        if (!known)
            m_messages.append(message);
    }
    std::sort(m_messages.begin(), m_messages.end(), CompareMessagesByDate);
    emit idsChanged(ids());
    // Only a first page sets the total that searchMore compares with: 50 held of 120 goes on, 120
    // of 120 stops.
    if (!m_searchingMore) {
        if (totalCount != m_totalCount) {
            m_totalCount = totalCount;
            emit totalCountChanged(m_totalCount);
        }
    } else {
        SetSearchingMore(false);
    }
}

// Held messages stay, so a further page without hits leaves the earlier ones in place.
void MessageSearcher::OnMessagesNotFound(const QString &, int, const QString &)
{
    SetSearching(false);
    SetSearchingMore(false);
    emit messagesNotFound();
}

} // namespace Models
