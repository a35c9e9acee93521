/*
 * Keeps the list of recent calls and the missed-call count in step with three sources: the local
 * store, pages requested from the service, and live pushes. The store fills the list first if it
 * opens early, but the service's first page replaces whatever is there and is written back. Each
 * Reload takes a new m_serial, and page replies carrying an older one are ignored. The account is
 * compared along the way, so that calls stored for one account do not show for another. List
 * changes are followed by signals with row numbers that are valid at that moment.
 */
#include "impl/recentcalls.h"

#include "impl/callstore.h"
#include "impl/sessioncore.h"
#include "kschat/isession.h"
#include "logging.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QTimer>

namespace ks::chat::impl {

namespace {

// Drops entries that are not call messages or from which no message can be made, so that they
// reach neither the list nor the store.
QList<QJsonObject> CallsOf(const QJsonObject &page)
{
    QList<QJsonObject> calls;
    for (const QJsonValue &value : page.value(QStringLiteral("calls")).toArray()) {
        const QJsonObject call = value.toObject();
        if (calls::IsCallMessage(call) && CreateMessageFromJson(call))
            calls.append(call);
    }
    return calls;
}

} // namespace

RecentCalls::RecentCalls(SessionCore *core, ISession *session)
    : m_core(core)
    , m_storage(core->Storage())
{
    connect(m_storage, &db::Storage::storageOpenSuccessed, this, &RecentCalls::OnStoreOpened);
    connect(session, &ISession::authorized, this, &RecentCalls::OnAuthorized);
    connect(session, &ISession::online, this, &RecentCalls::Reload);
    connect(session, &ISession::unregistered, this, [this] {
        ++m_serial; // answers of the ended connection are dropped
        m_loading = false;
    });
    if (core->GetService())
        connect(core->GetService(), &Service::pushed, this, &RecentCalls::OnPushed);
    // The object may be created after the session went online or the store opened; those signals
    // will not come again, so both cases are handled here.
    if (core->IsOnline())
        Reload();
    if (m_storage->IsReady())
        OnStoreOpened();
}

IMessagePtr RecentCalls::GetAt(int index) const
{
    // An index outside the list gives a null pointer.
    if (index < 0 || index >= m_list.Count())
        return {};
    return m_list.At(index).message;
}

bool RecentCalls::StoreUsable() const
{
    // A storage that is not ready yet but already has a path is accepted too, so writes made
    // before it opens are still handed over.
    return m_storage && (m_storage->IsReady() || !m_storage->GetPath().isEmpty());
}

void RecentCalls::Execute(const std::shared_ptr<db::Query> &query)
{
    if (StoreUsable())
        m_storage->Execute(query);
}

void RecentCalls::SaveState()
{
    // Until sign-in the account is unknown, so the one read from the store is written back instead
    // of an empty name.
    const QString account = m_account.isEmpty() ? m_storedAccount : m_account;
    Execute(store::SaveCallState({ { QStringLiteral("account"), account },
        { QStringLiteral("missed"), QString::number(m_missed) },
        { QStringLiteral("more"), m_more ? QStringLiteral("1") : QStringLiteral("0") },
        { QStringLiteral("seenUntil"), QString::number(m_pendingSeenUntil) } }));
}

void RecentCalls::OnStoreOpened()
{
    if (!m_storage)
        return;
    m_storage->Read(store::LoadCalls, this,
        [this](const QVariant &result) { ApplyStored(result.toJsonObject()); });
}

void RecentCalls::ApplyStored(const QJsonObject &stored)
{
    // A page has already been shown, so the stored calls are not loaded over it; the store is
    // overwritten instead.
    if (m_fromService) {
        // The service answered before the store opened: its list is the newer one.
        Execute(store::SaveCalls(m_list.Jsons(), true));
        SaveState();
        return;
    }
    const QJsonObject state = stored.value(QStringLiteral("state")).toObject();
    const QString account = state.value(QStringLiteral("account")).toString();
    if (m_account.isEmpty() && m_core && m_core->GetState() == SessionCore::State::Starting) {
        // Whose store it is shows at sign-in, which brings the service's list (and empties
        // the store when it is somebody else's).
        m_storedAccount = account;
        return;
    }
    if (!m_account.isEmpty() && !account.isEmpty() && account != m_account) {
        // Somebody else's history: nothing of it may show.
        Execute(store::ClearCalls());
        m_storedAccount = m_account;
        return;
    }
    m_storedAccount = account;
    QList<QJsonObject> list;
    for (const QJsonValue &value : stored.value(QStringLiteral("calls")).toArray())
        list.append(value.toObject());
    // These two are set before SetMissed, because it saves the state and would otherwise write
    // their old values over the stored ones.
    m_pendingSeenUntil = state.value(QStringLiteral("seenUntil")).toString().toLongLong();
    m_more = state.value(QStringLiteral("more")).toString() == QLatin1String("1");
    ReplaceAll(list);
    SetMissed(state.value(QStringLiteral("missed")).toString().toUInt());
}

// An empty m_storedAccount means that no owner is known yet, so nothing is cleared. With another
// owner, the list, the stored calls, the pending reset and the count are all dropped.
void RecentCalls::OnAuthorized(const QString &account)
{
    m_account = account;
    if (m_storedAccount.isEmpty() || m_storedAccount == account)
        return;
    m_storedAccount = account;
    m_pendingSeenUntil = 0;
    m_more = false;
    Execute(store::ClearCalls());
    if (!m_list.IsEmpty())
        ReplaceAll({});
    SetMissed(0);
}

void RecentCalls::Reload()
{
    if (!m_core)
        return;
    // Made after the sign-in began, the list has not seen authorized.
    const QString account = m_core->GetProfile()->GetAccount();
    if (!account.isEmpty() && account != m_account)
        OnAuthorized(account);
    // Taking a new serial makes replies to earlier page requests stale. m_loading is set already
    // here, so LoadMore is refused while the reset below is still under way.
    const quint64 serial = ++m_serial;
    m_loading = true;
    if (m_pendingSeenUntil <= 0) {
        RequestFirstPage(serial);
        return;
    }
    // A reset made while offline goes first, so the list's count already reflects it.
    m_core->Send(QStringLiteral("calls.resetMissed"),
        QJsonObject { { QStringLiteral("until"), double(m_pendingSeenUntil) } }, this,
        [this, serial](const ServiceReply &reply) {
            if (reply.ok()) {
                m_pendingSeenUntil = 0;
                SaveState();
            } else {
                qCWarning(lcChatCalls) << "missed calls not reset:" << reply.error << reply.text;
            }
            // The page is requested even when the reset failed; the pending time is then kept for
            // the next Reload. A newer Reload sends its own request, so an outdated one stops
            // here.
            if (serial == m_serial)
                RequestFirstPage(serial);
        });
}

void RecentCalls::RequestFirstPage(quint64 serial)
{
    RequestPage(QJsonObject { { QStringLiteral("amount"), kPageSize } }, serial, true);
}

void RecentCalls::RequestPage(const QJsonObject &params, quint64 serial, bool first)
{
    m_core->Send(QStringLiteral("calls.list"), params, this,
        [this, serial, first](const ServiceReply &reply) {
            // Returns without touching m_loading, which by now belongs to whatever raised the
            // serial.
            if (serial != m_serial)
                return;
            m_loading = false;
            if (!reply.ok()) {
                qCWarning(lcChatCalls)
                    << (first ? "call history not loaded:" : "more calls not loaded:")
                    << reply.error << reply.text;
                emit loadingFailed();
                return;
            }
            OnPage(reply.data.toObject(), first);
        });
}

// An amount of -1 asks for the default page size, larger amounts are capped at kMaxAmount, and 0
// or anything below -1 is refused. True means that a request was sent; its outcome comes through
// loadingFinished or loadingFailed.
bool RecentCalls::LoadMore(int amount)
{
    if (!m_core || !m_core->IsOnline() || m_loading || !m_more || amount == 0 || amount < -1)
        return false;
    QJsonObject params { { QStringLiteral("amount"),
        amount == -1 ? kPageSize : qMin(amount, int(kMaxAmount)) } };
    m_list.ContinueAfterLast(params);
    // The serial is reused, not raised: this page extends the current list and becomes stale as
    // soon as a Reload replaces that list.
    const quint64 serial = m_serial;
    m_loading = true;
    RequestPage(params, serial, false);
    return true;
}

void RecentCalls::OnPage(const QJsonObject &page, bool first)
{
    const QList<QJsonObject> list = CallsOf(page);
    const bool more = page.value(QStringLiteral("more")).toBool();
    if (first) {
        m_fromService = true;
        m_more = more;
        ReplaceAll(list);
        Execute(store::SaveCalls(list, true));
    } else {
        QList<QJsonObject> added;
        for (const QJsonObject &call : list) {
            if (m_list.IndexOf(call) >= 0)
                continue; // arrived live meanwhile
            // The row is computed for each call just before its insertion, so the signal matches
            // the list as it then stands, even if live calls came in between.
            const int row = m_list.SortedIndex(call);
            const calls::CallList::Entry entry = calls::CallList::Make(call);
            m_list.Insert(row, entry);
            added.append(call);
            emit afterInsert(row, entry.message);
        }
        Execute(store::SaveCalls(added, false));
        SetMore(more);
    }
    m_storedAccount = m_account;
    if (page.contains(QStringLiteral("missed")))
        SetMissed(quint32(qMax(0, page.value(QStringLiteral("missed")).toInt())));
    SaveState();
    emit loadingFinished();
}

void RecentCalls::ResetMissedCount()
{
    if (m_missed == 0)
        return;
    const quint32 previous = m_missed;
    // Missed calls up to the newest one shown count as seen; later ones count again.
    const qint64 until = m_list.IsEmpty() ? QDateTime::currentMSecsSinceEpoch()
                                          : qMax<qint64>(1, calls::TimeMs(m_list.At(0).json));
    SetMissed(0);
    if (!m_core || !m_core->IsOnline()) {
        // Offline, the reset is remembered and saved, and Reload sends it later. The larger time
        // wins, so a second reset never takes back part of the first.
        m_pendingSeenUntil = qMax(m_pendingSeenUntil, until);
        SaveState();
        return;
    }
    m_core->Send(QStringLiteral("calls.resetMissed"),
        QJsonObject { { QStringLiteral("until"), double(until) } }, this,
        [this, previous](const ServiceReply &reply) {
            if (reply.ok()) {
                // Missed calls later than the newest one shown still count.
                SetMissed(quint32(
                    qMax(0, reply.data.toObject().value(QStringLiteral("missed")).toInt())));
                return;
            }
            qCWarning(lcChatCalls) << "missed calls not reset:" << reply.error << reply.text;
            // The old count returns only if it is still 0; otherwise a push has set a newer one
            // meanwhile.
            if (m_missed == 0)
                SetMissed(previous);
        });
}

// True means that the removal was accepted, not that it is done: with a sid the row stays until
// the service replies.
bool RecentCalls::RemoveCall(const IMessagePtr &call)
{
    if (!call || !m_core || !m_core->IsOnline())
        return false;
    const int index = m_list.IndexOf(call->GetJson());
    if (index < 0)
        return false;
    // The key is remembered instead of the index, since rows can shift before the reply arrives.
    const QString key = m_list.At(index).key;
    const QString sid = calls::Sid(m_list.At(index).json);
    if (sid.isEmpty()) {
        RemoveKey(key); // never reached the service
        return true;
    }
    m_core->Send(QStringLiteral("calls.remove"), QJsonObject { { QStringLiteral("sid"), sid } },
        this, [this, key](const ServiceReply &reply) {
            // A call the service no longer knows is removed here as well, as the wanted result is
            // already reached.
            if (reply.ok() || reply.error == ErrorNotFound)
                RemoveKey(key);
            else
                qCWarning(lcChatCalls) << "call not removed:" << reply.error << reply.text;
        });
    return true;
}

void RecentCalls::CleanCallsHistory()
{
    if (!m_core || !m_core->IsOnline()) {
        qCWarning(lcChatCalls) << "call history not cleaned: offline";
        // Reported from the event loop, so the caller gets the signal after this call returns, as
        // it does for a real reply.
        QTimer::singleShot(0, this, [this] { emit cleanCallsHistoryFinished(false); });
        return;
    }
    m_core->Send(
        QStringLiteral("calls.clean"), QJsonObject(), this, [this](const ServiceReply &reply) {
            if (reply.ok()) {
                m_more = false;
                if (!m_list.IsEmpty())
                    ReplaceAll({});
                Execute(store::ClearCalls());
                SetMissed(0);
                SaveState();
            } else {
                qCWarning(lcChatCalls) << "call history not cleaned:" << reply.error << reply.text;
            }
            emit cleanCallsHistoryFinished(reply.ok());
        });
}

// Returns to the state before sign-in. Raising the serial discards page replies still on their
// way; the stored calls are not cleared here.
void RecentCalls::Forget()
{
    ++m_serial;
    m_loading = false;
    m_fromService = false;
    m_account.clear();
    m_storedAccount.clear();
    m_pendingSeenUntil = 0;
    m_more = false;
    if (!m_list.IsEmpty())
        ReplaceAll({});
    SetMissed(0);
}

void RecentCalls::OnPushed(const QString &account, const QJsonObject &update)
{
    // Updates for other accounts are ignored, as are those arriving before the account is known.
    if (!m_core || !m_core->IsOnline() || account.isEmpty() || account != m_account)
        return;
    const QString kind = update.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("call.added") || kind == QLatin1String("call.updated")) {
        Upsert(update.value(QStringLiteral("call")).toObject());
    } else if (kind == QLatin1String("call.removed")) {
        RemoveKey(update.value(QStringLiteral("key")).toString());
    } else if (kind == QLatin1String("calls.cleaned")) {
        if (!m_list.IsEmpty()) {
            m_more = false;
            ReplaceAll({});
            Execute(store::ClearCalls());
            SaveState();
        }
    } else if (kind == QLatin1String("calls.missed")) {
        SetMissed(quint32(qMax(0, update.value(QStringLiteral("count")).toInt())));
    }
}

void RecentCalls::Upsert(const QJsonObject &json)
{
    const calls::CallList::Entry entry = calls::CallList::Make(json);
    if (!entry.message)
        return;
    const int index = m_list.IndexOf(json);
    if (index < 0) {
        const int row = m_list.SortedIndex(json);
        // With 3 calls loaded and more on the service, a call that sorts to row 3 is older than
        // all of them. Appending it would leave a gap, and LoadMore, which continues after the
        // last entry, would skip the calls between.
        if (row == m_list.Count() && m_more)
            return; // belongs to a page not loaded yet
        m_list.Insert(row, entry);
        Execute(store::SaveCalls({ json }, false));
        emit afterInsert(row, entry.message);
        return;
    }
    // The old entry is taken out before the new row is computed, so that it does not count in the
    // sorting.
    const calls::CallList::Entry old = m_list.Take(index);
    const int row = m_list.SortedIndex(json);
    m_list.Insert(row, entry);
    // A changed key would leave the old record in the store beside the new one.
    if (old.key != entry.key)
        Execute(store::RemoveCalls({ old.key }));
    Execute(store::SaveCalls({ json }, false));
    if (row == index && calls::Sid(old.json) == calls::Sid(json)) {
        emit callUpdated(row, entry.message);
        return;
    }
    // Another message or another place: listeners see it leave and come back.
    m_list.Take(row);
    emit afterRemove(index, old.message);
    m_list.Insert(row, entry);
    emit afterInsert(row, entry.message);
}

void RecentCalls::RemoveKey(const QString &key)
{
    const int index = m_list.IndexOfKey(key);
    // Makes a repeated removal harmless: when both the reply and a push report the same call, the
    // second finds nothing and emits nothing.
    if (index < 0)
        return;
    const calls::CallList::Entry entry = m_list.Take(index);
    Execute(store::RemoveCalls({ key }));
    emit afterRemove(index, entry.message);
}

// Changes the list in memory and emits a single reset; writing to or clearing the store is left to
// the caller.
void RecentCalls::ReplaceAll(const QList<QJsonObject> &list)
{
    m_list.Clear();
    for (const QJsonObject &json : list) {
        const calls::CallList::Entry entry = calls::CallList::Make(json);
        if (entry.message)
            m_list.Append(entry);
    }
    emit afterReset();
}

void RecentCalls::SetMissed(quint32 count)
{
    if (count == m_missed)
        return;
    m_missed = count;
    // Saved before the signal, so that a handler which changes the count again has its newer value
    // written last.
    SaveState();
    emit missedCountChanged(count);
}

void RecentCalls::SetMore(bool more)
{
    if (more == m_more)
        return;
    m_more = more;
    emit changed();
}

} // namespace ks::chat::impl
