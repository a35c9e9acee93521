/*
 * Keeps a sorted list of the calls that involve given numbers, filled by page requests and
 * corrected by pushed updates. Start resets the state and fetches the first page, or waits for the
 * session to come online. Each fetch takes a new serial, and a reply with an older one is ignored,
 * so a restart or a lost session can't mix old results into the list. Pages and pushes may bring
 * the same call, so both look it up before inserting.
 */
#include "impl/callshistoryrequest.h"

#include "impl/recentcalls.h"
#include "impl/sessioncore.h"
#include "kschat/isession.h"
#include "logging.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

// The core must not be null here. It is held in a QPointer, and the later methods check it because
// it may be destroyed before the request.
CallsHistoryRequest::CallsHistoryRequest(
    SessionCore *core, ISession *session, const QStringList &numbers)
    : m_core(core)
    , m_numbers(numbers)
{
    connect(session, &ISession::online, this, [this] {
        if (m_waiting) {
            m_waiting = false;
            Fetch(RecentCalls::kPageSize);
        }
    });
    connect(session, &ISession::unregistered, this, [this] {
        // Makes the reply to a request still in flight count as outdated.
        ++m_serial;
        if (m_loading && m_started) {
            m_loading = false;
            // If a later page was interrupted, nothing is fetched on its own; clearing m_loading
            // lets LoadMore ask for that page again.
            m_waiting = !m_answered; // the first portion is still owed
            if (m_answered)
                emit changed();
        }
    });
    if (core->GetService())
        connect(core->GetService(), &Service::pushed, this, &CallsHistoryRequest::OnPushed);
}

bool CallsHistoryRequest::Start()
{
    return Start(m_numbers);
}

// Drops numbers that normalize to nothing and exact repeats. Two spellings of one number both
// stay, which does no harm to matching. If nothing is left it returns false and the previous run
// goes on unchanged.
bool CallsHistoryRequest::Start(const QStringList &numbers)
{
    QStringList wanted;
    for (const QString &number : numbers) {
        if (!calls::NormalizeNumber(number).isEmpty() && !wanted.contains(number))
            wanted.append(number);
    }
    if (!m_core || wanted.isEmpty())
        return false;
    m_numbers = wanted;
    ++m_serial;
    m_list.Clear();
    m_started = true;
    m_answered = false;
    m_more = false;
    m_loading = false;
    // Offline, the start still succeeds and the online handler fetches the first page later.
    m_waiting = !m_core->IsOnline();
    if (!m_waiting)
        Fetch(RecentCalls::kPageSize);
    return true;
}

// An amount of -1 means the standard page size; larger requests are cut to kMaxAmount. It refuses
// while the first page is owed or another one is loading, so two pages never start from the same
// position.
bool CallsHistoryRequest::LoadMore(int amount)
{
    if (!m_core || !m_core->IsOnline() || !m_started || !m_answered || m_loading || !m_more ||
        amount == 0 || amount < -1)
        return false;
    Fetch(amount == -1 ? RecentCalls::kPageSize : qMin(amount, int(RecentCalls::kMaxAmount)));
    return true;
}

void CallsHistoryRequest::Fetch(int amount)
{
    QJsonObject filter { { QStringLiteral("numbers"), QJsonArray::fromStringList(m_numbers) } };
    QJsonObject params { { QStringLiteral("filter"), filter },
        { QStringLiteral("amount"), amount } };
    // After Start the list is empty, so the first page carries no position.
    m_list.ContinueAfterLast(params);
    const quint64 serial = ++m_serial;
    m_loading = true;
    m_core->Send(
        QStringLiteral("calls.search"), params, this, [this, serial](const ServiceReply &reply) {
            if (serial != m_serial)
                return;
            m_loading = false;
            // A failure leaves the list and m_more as they were, so a failed later page can be
            // requested again with LoadMore.
            if (!reply.ok()) {
                qCWarning(lcChatCalls)
                    << "calls of the numbers not loaded:" << reply.error << reply.text;
                emit failed(reply.error, reply.text);
                emit changed();
                return;
            }
            OnPage(reply.data.toObject());
        });
}

void CallsHistoryRequest::OnPage(const QJsonObject &page)
{
    IMessagePtrList added;
    for (const QJsonValue &value : page.value(QStringLiteral("calls")).toArray()) {
        const QJsonObject json = value.toObject();
        const calls::CallList::Entry entry = calls::CallList::Make(json);
        // Skips anything that isn't a call, and calls that a push or an earlier page has already
        // put in the list.
        if (!entry.message || m_list.IndexOf(json) >= 0)
            continue;
        m_list.Insert(m_list.SortedIndex(json), entry);
        added.append(entry.message);
    }
    // The state is updated before the signals, so a listener that calls HasMore or LoadMore sees
    // the new values.
    m_answered = true;
    m_more = page.value(QStringLiteral("more")).toBool();
    if (!added.isEmpty())
        emit callsAdded(added);
    emit loaded();
    emit changed();
}

void CallsHistoryRequest::OnPushed(const QString &account, const QJsonObject &update)
{
    if (!m_core || !m_core->IsOnline() || !m_started || account.isEmpty() ||
        account != m_core->GetProfile()->GetAccount())
        return;
    const QString kind = update.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("call.added") || kind == QLatin1String("call.updated")) {
        Upsert(update.value(QStringLiteral("call")).toObject());
    } else if (kind == QLatin1String("call.removed")) {
        const int index = m_list.IndexOfKey(update.value(QStringLiteral("key")).toString());
        if (index < 0)
            return;
        // Taken out before the signals, so listeners find the list already without it.
        const IMessagePtr removed = m_list.Take(index).message;
        emit callsRemoved({ removed });
        emit changed();
    } else if (kind == QLatin1String("calls.cleaned") && !m_list.IsEmpty()) {
        const IMessagePtrList removed = m_list.Messages();
        m_list.Clear();
        m_more = false;
        emit callsRemoved(removed);
        emit changed();
    }
}

// Handles added and updated calls alike; whether the list already holds the call decides, not the
// kind of push.
void CallsHistoryRequest::Upsert(const QJsonObject &json)
{
    const calls::CallList::Entry entry = calls::CallList::Make(json);
    if (!entry.message)
        return;
    const int index = m_list.IndexOf(json);
    if (!calls::MatchesNumbers(json, m_numbers)) {
        if (index >= 0) { // its number changed
            const IMessagePtr removed = m_list.Take(index).message;
            emit callsRemoved({ removed });
            emit changed();
        }
        return;
    }
    if (index >= 0) {
        // The new state may have another time, so the entry is placed afresh. The old one goes
        // first, so that the index is counted without it.
        m_list.Take(index);
        m_list.Insert(m_list.SortedIndex(json), entry);
        emit callsUpdated({ entry.message });
        emit changed();
        return;
    }
    const int row = m_list.SortedIndex(json);
    // With calls at 300 and 200 loaded and more to come, a call at 100 gets row 2, the end.
    // Inserting it would make the next page start after 100 and skip everything between 200 and
    // 100.
    if (!m_answered || (row == m_list.Count() && m_more))
        return; // the pending or a later page brings it
    m_list.Insert(row, entry);
    emit callsAdded({ entry.message });
    emit changed();
}

} // namespace ks::chat::impl
