/*
 * Turns the call history kept by a watcher into a flat Qt list model, one CallLogItem per row,
 * with its details offered as roles. Signing in runs refreshModel, which takes the watcher and
 * loads its calls in one reset through setCalls and InsertCalls; after that the watcher's signals
 * add, update or remove rows. Hash tables over the same entries find a message's row by object,
 * server id or local id, so they must change together with m_items. A change inside an entry or
 * its contact comes back through the entry's listener and ends as dataChanged for the roles
 * concerned.
 */
#include "models/calllog/callloglistmodel.h"

#include "common/tools/datewatcher.h"
#include "kschat/imessage.h"
#include "kschat/iservicestatus.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callcardcontacthelpers.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/indexedcalls.h"
#include "libks/gui/history/utils/searchmatching.h"
#include "libks/login/login.h"

namespace Models {

namespace history = ks::gui::history;
using ks::chat::IMessagePtr;
using ks::chat::IMessagePtrList;

namespace {

// IconPath looks an entry's icon key up here. A key missing from the table gives an empty string,
// which sends IconPath on to its own choice by missed state and direction.
const QHash<QString, QString> &CallLogListIconPaths()
{
    static const QHash<QString, QString> paths {
        { QStringLiteral("video_green"), QStringLiteral("icons/video-green") },
        { QStringLiteral("video_red"), QStringLiteral("icons/video-red") },
        { QStringLiteral("video_grey"), QStringLiteral("icons/video-grey") },
        { QStringLiteral("outgoing-active"), QStringLiteral("icons/outgoing") },
        { QStringLiteral("video-call-incoming-active"),
            QStringLiteral("icons/video-call-incoming-active") },
        { QStringLiteral("video-call-active"), QStringLiteral("icons/video-call-active") },
        { QStringLiteral("missed-video-call-active"),
            QStringLiteral("icons/missed-video-call-active") },
        { QStringLiteral("incoming"), QStringLiteral("icons/incoming-finished") },
        { QStringLiteral("outgoing"), QStringLiteral("icons/outgoing-finished") },
        { QStringLiteral("missed"), QStringLiteral("icons/missed") },
    };
    return paths;
}

} // namespace

// Wires the model to the application but loads no calls itself: rows come only when chatRegistered
// runs refreshModel. Meant to be called once per model, because the login connections are not
// unique and a second call would run each slot twice per signal. Without a context or a login it
// stops after the environment and the dialer link.
void CallLogListModel::attachContext(ModelContext *context)
{
    // Set before anything can load rows, since each entry is handed the environment when
    // InsertCalls creates it.
    setEnvironment(CallLogEnvironmentOf(context));
    // The dialer's "make a first call" needs no sign-in.
    if (auto *manager = context ? context->callLog() : nullptr)
        connect(this, &CallLogListModel::goToCall, manager,
            &ks::gui::calllog::CallLogWidgetManager::goToCall);
    ks::login::Login *login = context ? context->login() : nullptr;
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, this, &CallLogListModel::refreshModel);
    connect(login, &ks::login::Login::chatUnregistered, this, &CallLogListModel::onUnregistered);
    connect(login, &ks::login::Login::userChanged, this, &CallLogListModel::onUserChanged);
    // The presence monitor and the session's service status come with the sign-in, so each
    // sign-in looks for them again; a unique connection keeps one per object.
    const QPointer<ModelContext> held(context);
    // Copied into the connection below, so it may run long after this method returns. The QPointer
    // turns null if the context is destroyed meanwhile, and every step of the chain is checked, so
    // a missing part just leaves that signal unconnected.
    const auto follow = [this, held] {
        auto *book = held ? held->addressBook() : nullptr;
        if (const auto monitor = book ? book->GetCallPresenceMonitor() : nullptr)
            connect(monitor.data(), &ks::addressbook::ICallPresenceMonitor::presenceUpdated, this,
                &CallLogListModel::onPresenceUpdated, Qt::UniqueConnection);
        auto *signedIn = held ? held->login() : nullptr;
        const auto session = signedIn ? signedIn->GetChatSession() : nullptr;
        if (const auto status = session ? session->GetServiceStatus() : nullptr)
            connect(status.data(), &ks::chat::IServiceStatus::changed, this,
                &CallLogListModel::onServiceStatusChanged, Qt::UniqueConnection);
    };
    connect(login, &ks::login::Login::chatRegistered, this, follow);
    // Run once by hand as well, for a login that has signed in already and whose chatRegistered
    // signal has therefore passed.
    follow();
}

// Starts with a default environment, so that m_environment can be used without a null check even
// if attachContext is never called.
CallLogListModel::CallLogListModel(QObject *parent)
    : AbstractDataModel(parent)
    , m_environment(CallLogEnvironmentPtr::create())
{
    connect(tools::DateWatcher::GetDateWatcher().data(),
        &tools::DateWatcher::currentTimeZoneChanged, this, &CallLogListModel::onTimeZoneChanged);
    // The timer runs for the model's whole life. A tick costs almost nothing while no call is
    // selected, because RefreshSelectedRow returns at once on an empty id.
    m_durationTimer.setInterval(kDurationRefreshMs);
    connect(&m_durationTimer, &QTimer::timeout, this, &CallLogListModel::RefreshSelectedRow);
    m_durationTimer.start();
}

CallLogListModel::~CallLogListModel()
{
    // The entries' listeners hold a plain pointer to this model and an entry can outlive it, so
    // they are cut here, before the members they would reach are destroyed.
    ClearData();
}

// A null argument is replaced by a default environment, which keeps the rule that m_environment is
// never null; the rest of the class relies on it.
void CallLogListModel::setEnvironment(CallLogEnvironmentPtr environment)
{
    m_environment = environment ? environment : CallLogEnvironmentPtr::create();
}

// A flat list: a valid parent is itself a row, and rows have no children.
int CallLogListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

// Emits only on a real change. The model itself only ever sets it to true, so whoever reacts to it
// has to put it back to false, or the next reset raises no signal.
void CallLogListModel::setResetIndex(bool value)
{
    if (m_resetIndex == value)
        return;
    m_resetIndex = value;
    emit resetIndexChanged();
}

void CallLogListModel::setCurrentSelectedId(const QString &id)
{
    if (m_currentSelectedId == id)
        return;
    m_currentSelectedId = id;
    emit currentSelectedIdChanged();
}

// Rebuilds the model from the current watcher. The watcher has to be in place before setCalls,
// because InsertCalls reads m_watcher when a search result needs its downloaded record. Without a
// watcher the list simply becomes empty.
void CallLogListModel::refreshModel()
{
    setBusy(true);
    m_currentSelectedId.clear();
    setCallLogChangesWatcher(m_environment->watcher
            ? m_environment->watcher()
            : QSharedPointer<ks::gui::calllog::CallLogWatcher>());
    setCalls(m_watcher ? m_watcher->GetCalls() : IMessagePtrList());
    InitSearcher();
    onServiceStatusChanged();
    onUserChanged();
    setBusy(false);
}

void CallLogListModel::setCallLogChangesWatcher(
    const QSharedPointer<ks::gui::calllog::CallLogWatcher> &watcher)
{
    // A refresh often meets the same watcher again. Going on would connect its signals a second
    // time, and every added or removed call would then be handled twice.
    if (watcher == m_watcher)
        return;
    // The old watcher may live on with another owner, and its signals would otherwise still change
    // rows that now belong to the new one.
    if (m_watcher)
        m_watcher->disconnect(this);
    m_watcher = watcher;
    if (!m_watcher)
        return;
    using ks::gui::calllog::CallLogWatcher;
    auto *raw = m_watcher.data();
    connect(raw, &CallLogWatcher::callsAdded, this, &CallLogListModel::onCallsAdded);
    connect(raw, &CallLogWatcher::callsUpdated, this, &CallLogListModel::onCallsUpdated);
    connect(raw, &CallLogWatcher::callsRemoved, this, &CallLogListModel::onCallsRemoved);
    connect(raw, &CallLogWatcher::loadingFinished, this, &CallLogListModel::onLoadingFinished);
    connect(raw, &CallLogWatcher::loadingFailed, this, &CallLogListModel::onLoadingFailed);
}

// Replaces all rows. An active search filter is applied before the insertion, so refused calls
// never get an entry or a place in the tables.
void CallLogListModel::setCalls(const IMessagePtrList &calls)
{
    // One reset for the whole history: row insertions would make every view and proxy
    // handle the new rows twice.
    setBusy(true);
    beginResetModel();
    clear();
    // Not announced: the surrounding reset already covers the new rows, and Qt does not allow an
    // insertion to be signalled inside a reset.
    InsertCalls(GetFilter().isEmpty() ? calls : FilterCalls(calls), false);
    endResetModel();
    setBusy(false);
    setResetIndex(true);
}

CallLogItemPtr CallLogListModel::getCallLogItem(const IMessagePtr &call) const
{
    return itemAt(rowOf(call));
}

void CallLogListModel::onUnregistered()
{
    reset();
    setResetIndex(true);
}

void CallLogListModel::clear()
{
    ClearData();
}

// Empties the rows and every table that points at them. The entries are detached first, while
// m_items still keeps them alive, because the tables hold plain pointers. It sends no model
// signals, so a caller with views attached has to wrap it in a reset, as setCalls does.
void CallLogListModel::ClearData()
{
    for (const auto &followed : std::as_const(m_contextRows))
        disconnect(followed.connection);
    m_contextRows.clear();
    for (const auto &item : std::as_const(m_items)) {
        DisconnectItem(item.data());
        // Only a grouped call is in the call-group table: the look-up reads the message again.
        CallLogItem::ListIndex &indexed = item->listIndex();
        if (indexed.indexed && indexed.grouped)
            history::UnregisterCallGroup(item->GetMessageRef(), this);
        // An entry may outlive its row in the hands of the page.
        indexed.indexed = false;
        indexed.context = nullptr;
    }
    m_endKeys.clear();
    m_items.clear();
    m_byObject.clear();
    m_bySid.clear();
    m_byLocalWithoutSid.clear();
    m_byLocal.clear();
    m_byLocalMore.clear();
    // The local id table goes back to not being built; MakeLocalIndex fills it again at the first
    // look-up that needs it.
    m_byLocalMade = false;
    m_rowsDirty = false;
}

// New calls go through the same filter as a full load, so a running search does not gain rows that
// don't match it.
void CallLogListModel::onCallsAdded(const IMessagePtrList &calls)
{
    setBusy(true);
    InsertCalls(GetFilter().isEmpty() ? calls : FilterCalls(calls));
    setBusy(false);
}

// Appends the calls that deserve a row and skips the rest: nulls, messages already shown, hidden
// calls, further calls of a group that has a row, and messages without a usable call id. Entries
// are indexed while still in the local list, so a duplicate within one batch is caught too. With
// announce false the caller must be inside a model reset.
void CallLogListModel::InsertCalls(const IMessagePtrList &calls, bool announce)
{
    const int oldCount = rowCount();
    // The main list's recorded calls, so that a search result shares their downloaded record;
    // indexed only once a recorded result comes without its file.
    const bool sharesRecords = !GetFilter().isEmpty() && m_watcher;
    bool indexed = false;
    ks::gui::calllog::IndexedCalls recorded;
    QHash<qint64, IMessagePtr> recordedByKey;
    // Walks the watcher's whole list, so it runs at most once per batch. Only calls that already
    // have a file are kept, and the first one wins when several match.
    const auto indexMainList = [&] {
        indexed = true;
        for (const auto &call : m_watcher->GetCalls()) {
            if (!call || history::GetFilePath(call).isEmpty() || recorded.Contains(call))
                continue;
            recorded.Append(call);
            recordedByKey.insert(recorded.Find(call), call);
        }
    };
    QList<CallLogItemPtr> added;
    added.reserve(calls.size());
    // Grown once for the batch: a history arrives as one batch of tens of thousands.
    const qsizetype expected = m_items.size() + calls.size();
    m_byObject.reserve(expected);
    m_bySid.reserve(expected);
    // Reserved only if the table is in use; a history whose look-ups all carry server ids never
    // builds it.
    if (m_byLocalMade)
        m_byLocal.reserve(expected);
    for (const IMessagePtr &message : calls) {
        // The index holds the rows and the calls admitted earlier in this pass.
        if (!message)
            continue;
        const auto *announced = message.data();
        const QString sid = message->GetSid();
        const QString local = message->GetLocalId();
        const IdKey sidKey = IdKey::Of(sid);
        const IdKey localKey = IdKey::Of(local);
        // The ids were hashed once above and are used both here and in IndexItem, so an admitted
        // message is not hashed twice.
        if (FindRow(message, sidKey, localKey) >= 0)
            continue;
        // The call's payload read once for the admission's tests.
        const auto payload = history::IsCall(message) ? history::GetCallPayload(message) : nullptr;
        if (payload && payload->IsHidden())
            continue;
        // Zero stands for no group, which is also what a message without a call payload gets.
        const int key = payload ? payload->GetGroupKey() : 0;
        // The table keeps only grouped calls.
        if (key > 0)
            history::RegisterCallGroupMessage(message, this);
        // One row per group: the first call admitted takes the key. If three calls with key 7
        // arrive together, the first becomes a row and the other two are only registered in the
        // call-group table, which is why registering comes before this test.
        if (key > 0 && m_endKeys.contains(key))
            continue;
        // A message without a call payload counts as id -1 and is refused here, so ordinary
        // messages never become rows. A call with id 0 is refused as well, unless its payload says
        // IsVcs, in which case the id does not matter.
        if ((payload ? payload->GetCallId() : -1) < 1 && !(payload && payload->IsVcs()))
            continue;
        IMessagePtr withRecord;
        if (sharesRecords && (history::IsRecordedCall(message) || history::IsCallRecord(message)) &&
            history::GetFilePath(message).isEmpty()) {
            if (!indexed)
                indexMainList();
            withRecord = recorded.IsEmpty() ? nullptr : recordedByKey.value(recorded.Find(message));
        }
        // The row may hold the main list's message instead of the announced one, so that both
        // lists show the same download. From here on the entry's own message counts, not the
        // loop's.
        auto item = CallLogItemPtr::create(withRecord ? withRecord : message, m_environment,
            CallLogItem::ContextChanges::FollowedByList);
        auto *raw = item.data();
        // Captures a plain pointer on purpose: a shared pointer to the entry, stored inside the
        // entry's own listener, would keep it alive for ever. DisconnectItem removes the listener
        // when the row goes.
        raw->SetRowListener([this, raw](CallLogItem::Change change, const IMessagePtr &call) {
            // A changed call may have another number, so another context.
            FollowContext(raw);
            OnItemChanged(change, call);
        });
        if (key > 0)
            m_endKeys.insert(key);
        const IMessagePtr &held = raw->GetMessageRef();
        // The row the entry will have once the batch is appended. With 10 rows and two calls
        // admitted so far, the next one gets 12. FindRow has already brought the older rows up to
        // date, and RebuildRows does not touch entries outside m_items.
        const int row = oldCount + int(added.size());
        // The ids and hashes worked out above belong to the announced message. If the entry holds
        // another object, they are read again from that one, or later look-ups would search under
        // the wrong ids.
        if (held.data() == announced)
            IndexItem(raw, held, sid, sidKey.hash, local, localKey.hash, row, key > 0);
        else
            IndexItem(raw, held, row, history::GetCallGroupKey(held) > 0);
        FollowContext(raw);
        added.append(std::move(item));
    }
    // Besides saving work, this avoids an invalid range: with 10 rows and nothing added,
    // beginInsertRows would be given 10 to 9.
    if (added.isEmpty())
        return;
    if (announce)
        beginInsertRows({}, oldCount, oldCount + int(added.size()) - 1);
    // An empty model takes the list over whole instead of copying the pointers one by one, which
    // is the usual case for a first load.
    if (m_items.isEmpty())
        m_items = std::move(added);
    else
        m_items.append(std::move(added));
    if (announce)
        endInsertRows();
}

// Receives every change an entry reports and narrows it to the roles that depend on it, so that
// views redraw only those. A change of the call itself takes the full update path, because its ids
// or group may differ as well.
void CallLogListModel::OnItemChanged(CallLogItem::Change change, const IMessagePtr &call)
{
    switch (change) {
    case CallLogItem::Change::Call:
        onCallChanged(call);
        break;
    case CallLogItem::Change::ContactAvatar:
        onContactAvatarUpdated(call);
        break;
    case CallLogItem::Change::ContactStatus:
        onContactStatusUpdated(call);
        break;
    case CallLogItem::Change::ContactData:
        onContactDataUpdated(call);
        break;
    case CallLogItem::Change::RecordWaveform:
        onRecordWaveformChanged(call);
        break;
    }
}

// Returns the hash together with a view of the id, not a copy. The string behind it must outlive
// the key, so callers keep it in a local variable or in the entry's list index.
CallLogListModel::IdKey CallLogListModel::IdKey::Of(QStringView id)
{
    // Ids are short: a multiply-and-mix over eight bytes at a time, seeded like the process's
    // hashes, is a fraction of the general string hash.
    static const size_t seed = QHashSeed::globalSeed();
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    // The length goes in first because the tail is padded with zeros. Without it, an id and the
    // same id followed by a null character could give the same chunk and so the same hash.
    quint64 hash = quint64(seed) ^ (quint64(id.size()) * kMultiplier);
    const char *bytes = reinterpret_cast<const char *>(id.utf16());
    qsizetype left = id.size() * qsizetype(sizeof(char16_t));
    const auto mix = [&hash](quint64 chunk) {
        hash = (hash ^ chunk) * kMultiplier;
        hash ^= hash >> 29;
    };
    // Works on the UTF-16 bytes. An id of 10 characters has 20 bytes: two full chunks here and a
    // tail of 4 bytes below. memcpy is used since the text need not be aligned for an eight-byte
    // read.
    for (; left >= 8; left -= 8, bytes += 8) {
        quint64 chunk;
        memcpy(&chunk, bytes, 8);
        mix(chunk);
    }
    if (left > 0) {
        quint64 chunk = 0;
        memcpy(&chunk, bytes, size_t(left));
        mix(chunk);
    }
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ull;
    hash ^= hash >> 32;
    return { id, size_t(hash) };
}

void CallLogListModel::IndexItem(
    CallLogItem *item, const IMessagePtr &message, int row, bool grouped)
{
    const QString sid = message->GetSid();
    const QString local = message->GetLocalId();
    IndexItem(item, message, sid, IdKey::Of(sid).hash, local, IdKey::Of(local).hash, row, grouped);
}

// Enters an entry in all look-up tables and records in its list index what it was entered under.
// UnindexItem depends on that record, so the two have to stay in step. It does not touch the
// followed context, which lets onCallsUpdated index an entry again without reconnecting.
void CallLogListModel::IndexItem(CallLogItem *item, const IMessagePtr &message, const QString &sid,
    size_t sidHash, const QString &local, size_t localHash, int row, bool grouped)
{
    CallLogItem::ListIndex &indexed = item->listIndex();
    indexed.indexed = true;
    indexed.row = row;
    indexed.grouped = grouped;
    indexed.object = message.data();
    indexed.sid = sid;
    indexed.local = local;
    m_byObject.insert(ObjectHash(indexed.object), item);
    // Keyed by the entry's own copies: the arguments may not outlive the call.
    const IdKey localKey { indexed.local, localHash };
    if (m_byLocalMade)
        IndexLocal(item, localKey);
    // An entry is in exactly one of these two tables, depending on whether it had a server id at
    // this moment. FindRowById needs the division to match a sent message with its earlier form.
    if (indexed.sid.isEmpty())
        m_byLocalWithoutSid.insert(localKey, item);
    else
        m_bySid.insert(sidHash, item);
}

// The first entry of a local id goes into the main table and any further one into the overflow
// table, so the common case of a unique id stays a single look-up.
void CallLogListModel::IndexLocal(CallLogItem *item, const IdKey &local) const
{
    if (CallLogItem *&first = m_byLocal[local]; !first)
        first = item;
    else
        m_byLocalMore.insert(local, item);
}

// Built only when a message without a server id is looked up. It is const because look-ups are;
// the table is a cache of what the entries already hold. The flag is set first, and from then on
// IndexItem and UnindexItem keep the table current.
void CallLogListModel::MakeLocalIndex() const
{
    m_byLocalMade = true;
    m_byLocal.reserve(m_byObject.size());
    // Every indexed entry, those of a batch being admitted too; FindRow takes the earliest
    // row of a local id whatever order they are found in.
    m_byObject.forEach([this](CallLogItem *item) {
        const QString &local = item->listIndex().local;
        IndexLocal(item, IdKey { local, IdKey::Of(local).hash });
    });
}

// Keeps one connection per contact context, shared by all rows that show it: a contact with 300
// calls costs one connection, not 300. Called when a row is created and after each change it
// reports, and does nothing while the context stays the same. An entry outside the index is
// ignored, since nothing would remove its pointer from the list later.
void CallLogListModel::FollowContext(CallLogItem *item)
{
    CallLogItem::ListIndex &indexed = item->listIndex();
    if (!indexed.indexed)
        return;
    const auto &context = item->GetContactContextRef();
    const QObject *raw = context.data();
    if (indexed.context == raw)
        return;
    // Has to come before the new record is looked up, because it may erase from m_contextRows, and
    // that could invalidate a reference taken earlier.
    UnfollowContext(item);
    indexed.context = raw;
    if (!raw)
        return;
    ContextRows &followed = m_contextRows[raw];
    if (followed.rows.isEmpty())
        followed.connection = connect(context.data(), &common::contact::IContactContext::changed,
            this, [this, raw] { OnContextChanged(raw); });
    followed.rows.append(item);
}

// Takes the row off its context's list, and drops the connection with the last row. Harmless for
// an entry that follows nothing: its null context has no record.
void CallLogListModel::UnfollowContext(CallLogItem *item)
{
    CallLogItem::ListIndex &indexed = item->listIndex();
    const auto found = m_contextRows.find(indexed.context);
    indexed.context = nullptr;
    if (found == m_contextRows.end())
        return;
    found->rows.removeOne(item);
    if (!found->rows.isEmpty())
        return;
    // Safe when the context is gone already: the connection went with it.
    disconnect(found->connection);
    m_contextRows.erase(found);
}

// Passes one context signal on to every row that shows the contact. The pointer serves only as a
// key and is not read. An entry that has left the index since the copy was taken is skipped.
void CallLogListModel::OnContextChanged(const QObject *context)
{
    // A copy: a row's refresh may move it to another context.
    const QList<CallLogItem *> rows = m_contextRows.value(context).rows;
    for (CallLogItem *item : rows)
        if (item->listIndex().indexed)
            item->ContactContextChanged();
}

// Removes an entry from the look-up tables but leaves its context followed. That suits
// onCallsUpdated, which indexes the entry again at once; onCallsRemoved has to call
// UnfollowContext itself.
void CallLogListModel::UnindexItem(CallLogItem *item)
{
    CallLogItem::ListIndex &indexed = item->listIndex();
    if (!indexed.indexed)
        return;
    // By the ids it was indexed under: a message's server id comes after it was sent.
    // Each table loses this entry's own slot, whatever else shares its key.
    const auto isItem = [item](const CallLogItem *held) { return held == item; };
    m_byObject.erase(m_byObject.find(ObjectHash(indexed.object), isItem));
    const IdKey localKey = IdKey::Of(indexed.local);
    if (m_byLocalMade)
        UnindexLocal(item, localKey);
    if (indexed.sid.isEmpty())
        m_byLocalWithoutSid.remove(localKey);
    else
        m_bySid.erase(m_bySid.find(IdKey::Of(indexed.sid).hash, isItem));
    indexed.indexed = false;
}

// If entries A, B and C share a local id, A is in the main table and the others in the overflow.
// Removing B only touches the overflow; removing A moves one of the others up, so the main table
// has an entry as long as any row has that id. Which one moves up does not matter, as FindRowById
// compares rows.
void CallLogListModel::UnindexLocal(CallLogItem *item, const IdKey &local)
{
    const auto first = m_byLocal.find(local);
    if (first == m_byLocal.end() || first.value() != item) {
        m_byLocalMore.remove(local, item);
        return;
    }
    // A further row of the same local id takes the first one's place.
    if (const auto more = m_byLocalMore.find(local); more != m_byLocalMore.end()) {
        // Keyed again by the next row's id: the key viewed the leaving row's.
        CallLogItem *next = more.value();
        m_byLocalMore.erase(more);
        m_byLocal.erase(first);
        m_byLocal.insert(IdKey { next->listIndex().local, local.hash }, next);
    } else {
        m_byLocal.erase(first);
    }
}

size_t CallLogListModel::ObjectHash(const void *object)
{
    return qHash(quintptr(object), QHashSeed::globalSeed());
}

// Compares addresses only and never reads the message. The hash alone is not enough, since two
// objects can share one, so the address recorded in the entry decides.
CallLogItem *CallLogListModel::ItemOf(const void *object) const
{
    const auto *slot = m_byObject.find(ObjectHash(object),
        [object](const CallLogItem *held) { return held->listIndex().object == object; });
    return slot ? slot->value : nullptr;
}

// Row numbers go stale only by a removal. After row 2 of 5 is removed, the later entries still say
// 3 and 4 until this makes them 2 and 3. Every look-up calls it first, so a stale number is never
// returned; it is const because it only refreshes a cache.
void CallLogListModel::RebuildRows() const
{
    if (!m_rowsDirty)
        return;
    for (int row = 0; row < m_items.size(); ++row)
        m_items.at(row)->listIndex().row = row;
    m_rowsDirty = false;
}

// The variant of rowOf for InsertCalls, which has the id hashes ready. The object is tried first
// because that match is exact and needs no ids.
int CallLogListModel::FindRow(const IMessagePtr &call, const IdKey &sid, const IdKey &local) const
{
    if (!call)
        return -1;
    RebuildRows();
    if (const CallLogItem *same = ItemOf(call.data()))
        return same->listIndex().indexed ? same->listIndex().row : -1;
    return FindRowById(sid, local);
}

// Finds the row that shows the same message under another object. A message with a server id
// matches rows with that id, and rows still without one that share its local id. A message without
// a server id can only be matched by local id. The lowest row wins, and -1 means none.
int CallLogListModel::FindRowById(const IdKey &sid, const IdKey &local) const
{
    RebuildRows();
    // The earliest row of the same message.
    int best = -1;
    const auto consider = [&best](const CallLogItem *item) {
        const int row = item && item->listIndex().indexed ? item->listIndex().row : -1;
        if (row >= 0 && (best < 0 || row < best))
            best = row;
    };
    if (sid.id.isEmpty()) {
        if (!m_byLocalMade)
            MakeLocalIndex();
        consider(m_byLocal.value(local));
        for (auto it = m_byLocalMore.constFind(local);
             it != m_byLocalMore.cend() && it.key() == local; ++it)
            consider(it.value());
        return best;
    }
    // Every entry of the server id: a confirmation that never accepts visits them all.
    m_bySid.find(sid.hash, [&](const CallLogItem *item) {
        // The table is keyed by the hash alone, so entries with different ids can turn up here and
        // the text has to be compared.
        if (item->listIndex().sid == sid.id)
            consider(item);
        return false;
    });
    // Covers a call first listed before it had a server id: a row indexed with no server id and
    // local id L1 is still found when the message returns with server id S9 and local id L1.
    consider(m_byLocalWithoutSid.value(local));
    return best;
}

// Each row is removed with its own pair of signals, since the calls need not be neighbours. Rows
// are looked up anew for every message, because each removal shifts the ones behind it. A message
// that has no row, or was given twice, is skipped.
void CallLogListModel::onCallsRemoved(const IMessagePtrList &calls)
{
    setBusy(true);
    for (const auto &message : calls) {
        if (!message)
            continue;
        const int row = rowOf(message);
        if (row < 0)
            continue;
        const CallLogItemPtr item = m_items.at(row);
        // The row's own message: the one announced may be another object of it.
        const IMessagePtr held = item->GetMessage();
        // Cut first, so that nothing the entry reports from now on can reach a row that is going
        // away, even if someone else still holds the entry.
        DisconnectItem(item.data());
        beginRemoveRows({}, row, row);
        if (item->listIndex().indexed)
            UnfollowContext(item.data());
        UnindexItem(item.data());
        m_items.removeAt(row);
        // Entries behind the removed one now carry a number one too high; the next look-up
        // corrects them.
        m_rowsDirty = true;
        history::UnregisterCallGroup(held, this);
        // Frees the group, so that another call with the same key can get a row later. For a call
        // without a group this changes nothing, because only keys above zero are ever stored.
        m_endKeys.remove(history::GetCallGroupKey(held));
        endRemoveRows();
    }
    setBusy(false);
}

// Handles calls that may or may not have rows. Unknown ones are offered to onCallsAdded first,
// then all are refreshed in a second pass; a call refused there still has no row and is passed
// over. It is also called for a single entry's own change, through onCallChanged.
void CallLogListModel::onCallsUpdated(const IMessagePtrList &calls)
{
    IMessagePtrList fresh;
    for (const auto &message : calls)
        if (message && rowOf(message) < 0)
            fresh.append(message);
    if (!fresh.isEmpty())
        onCallsAdded(fresh);
    for (const auto &message : calls) {
        if (!message)
            continue;
        history::RegisterCallGroupMessage(message, this);
        const int row = rowOf(message);
        if (row < 0)
            continue;
        CallLogItem *item = m_items.at(row).data();
        // The same message can arrive as a new object. The entry stays in its row and takes the
        // new object over, so views keep their position and selection.
        if (item->GetMessage() != message) {
            // Indexed first: the entry announces its new message at once, and that comes
            // back here looking for its row.
            UnindexItem(item);
            IndexItem(item, message, row, history::GetCallGroupKey(message) > 0);
            item->SetMessage(message);
        } else if (history::GetCallGroupKey(message) > 0) {
            // The object is the same but may have joined a group since it was indexed. ClearData
            // unregisters only entries with this mark.
            item->listIndex().grouped = true;
        }
        const QModelIndex changed = index(row);
        // An empty role list tells views that any role may have changed.
        emit dataChanged(changed, changed, {});
    }
}

void CallLogListModel::onCallChanged(const IMessagePtr &call)
{
    onCallsUpdated({ call });
}

void CallLogListModel::onContactAvatarUpdated(const IMessagePtr &call)
{
    RefreshRow(call, { AvatarIdRole });
}

void CallLogListModel::onContactStatusUpdated(const IMessagePtr &call)
{
    RefreshRow(call, { StatusRole });
}

void CallLogListModel::onContactDataUpdated(const IMessagePtr &call)
{
    RefreshRow(call, { InitialsRole, DisplayDataRole, ExtendedDisplayRole });
}

void CallLogListModel::onRecordWaveformChanged(const IMessagePtr &call)
{
    RefreshRow(call, { RecordWaveformRole });
}

void CallLogListModel::onLoadingFinished()
{
    setBusy(false);
}

void CallLogListModel::onLoadingFailed()
{
    setBusy(false);
    m_environment->ShowError(tr("Не удалось загрузить звонки"));
}

// Nothing is reloaded: the rows stay and views are asked to read every role again. The change of
// time zone is handled the same way.
void CallLogListModel::onUserChanged()
{
    RefreshAll({});
}

void CallLogListModel::onTimeZoneChanged()
{
    RefreshAll({});
}

void CallLogListModel::onPresenceUpdated()
{
    RefreshAll({ CallPresenceActiveCallRole });
}

void CallLogListModel::onServiceStatusChanged()
{
    RefreshAll({ IsCallRecordPromoAvailableRole });
}

// Does nothing for a call without a row, which can happen when a filter has kept it out.
void CallLogListModel::RefreshRow(const IMessagePtr &call, const QList<int> &roles)
{
    const int row = rowOf(call);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, roles);
}

void CallLogListModel::RefreshAll(const QList<int> &roles)
{
    // An empty model has no valid first or last index, so there is no range to report.
    if (m_items.isEmpty())
        return;
    emit dataChanged(index(0), index(rowCount() - 1), roles);
}

// Runs on each timer tick, so that the duration shown for the selected call keeps moving. Only
// that one role of that one row is reported.
void CallLogListModel::RefreshSelectedRow()
{
    if (m_currentSelectedId.isEmpty())
        return;
    const int row = rowOfId(m_currentSelectedId);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, { CallDurationRole });
}

// An empty listener replaces the one set in InsertCalls, which held pointers to both the model and
// the entry.
void CallLogListModel::DisconnectItem(CallLogItem *item)
{
    item->SetRowListener({});
}

// The row of a call, or -1 for null or a call not listed. The ids are read and hashed only when
// the object itself is unknown.
int CallLogListModel::rowOf(const IMessagePtr &call) const
{
    if (!call)
        return -1;
    // Found by object without hashing its ids.
    RebuildRows();
    if (const CallLogItem *same = ItemOf(call.data()))
        return same->listIndex().indexed ? same->listIndex().row : -1;
    const QString sid = call->GetSid();
    const QString local = call->GetLocalId();
    return FindRowById(IdKey::Of(sid), IdKey::Of(local));
}

// Out-of-range rows, including the -1 that rowOf gives for an unknown call, yield a null pointer,
// so getCallLogItem needs no check of its own.
CallLogItemPtr CallLogListModel::itemAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : CallLogItemPtr();
}

// Walks the rows from the top, as GetMessageId's result is not a key of any table. Cost grows with
// the list, which matters because the timer comes here while a call is selected.
int CallLogListModel::rowOfId(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    for (int row = 0; row < m_items.size(); ++row)
        if (history::GetMessageId(m_items.at(row)->GetMessage()) == id)
            return row;
    return -1;
}

// Paging is off while a filter is set, and while the model is busy, so that views do not ask for
// more in the middle of a change. Loading more inserts nothing directly; rows appear when the
// watcher emits callsAdded.
bool CallLogListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_watcher && m_watcher->IsHaveMoreCalls() && !busy() &&
        GetFilter().isEmpty();
}

void CallLogListModel::fetchMore(const QModelIndex &)
{
    if (m_watcher)
        m_watcher->LoadMore();
}

// The names by which delegates read the roles. A new role needs an entry here, a value between
// IdentifierRole and CallMessageRole, or data() refuses it, and a case in ItemData, FlagData or
// MenuData.
QHash<int, QByteArray> CallLogListModel::roleNames() const
{
    static const QHash<int, QByteArray> names {
        { IdentifierRole, "identifier" },
        { AvatarIdRole, "avatarId" },
        { InitialsRole, "initials" },
        { ContactIdRole, "contactId" },
        { StatusRole, "status" },
        { IsVideoConferenceRole, "isVideoConference" },
        { DisplayDataRole, "displayData" },
        { ExtendedDisplayRole, "extendedDisplay" },
        { CallDateTimeStrRole, "callDateTimeStr" },
        { CallDateTimeRole, "callDateTime" },
        { IsOutboundCallRole, "isOutboundCall" },
        { IsMissedCallRole, "isMissedCall" },
        { IsRecordedCallRole, "isRecordedCall" },
        { IsVoiceMailCallRole, "isVoiceMailCall" },
        { IsActiveCallRole, "isActiveCall" },
        { IsOnHoldCallRole, "isOnHoldCall" },
        { IsClirRole, "isCLIR" },
        { IconPathRole, "iconPath" },
        { ExtraInfoRole, "extraInfo" },
        { WasMissedAndRecalledRole, "wasMissedAndRecalled" },
        { SearchFilterRole, "searchFilter" },
        { CallDurationRole, "callDuration" },
        { IsCallRecordPromoAvailableRole, "isCallRecordPromoAvailable" },
        { CallDescriptionRole, "callDescription" },
        { ContactRole, "contact" },
        { ContactJobRole, "contactJob" },
        { ContactCompanyRole, "contactCompany" },
        { IsCallVisibleRole, "isCallVisible" },
        { IsVideoCallVisibleRole, "isVideoCallVisible" },
        { IsShowContactVisibleRole, "isShowContactVisible" },
        { IsSendMessageVisibleRole, "isSendMessageVisible" },
        { IsCallBackVisibleRole, "isCallBackVisible" },
        { IsParticipatingInConferenceRole, "isParticipatingInConference" },
        { IsConferenceRoomRole, "isConferenceRoom" },
        { IsConfReturnVisibleRole, "isConfReturnVisible" },
        { IsExternalAddressBookEditAvailableRole, "isExternalAddressBookEditAvailable" },
        { ConferenceMembersNumbersRole, "conferenceMembersNumbers" },
        { CallPresenceActiveCallRole, "callPresenceActiveCall" },
        { ProfileNumberRole, "profileNumber" },
        { AbonentNumberRole, "abonentNumber" },
        { IsRecordFailedRole, "isRecordFailed" },
        { IsRecordDownloadingRole, "isRecordDownloading" },
        { IsRecordDownloadedRole, "isRecordDownloaded" },
        { RecordDownloadProgressRole, "recordDownloadProgress" },
        { RecordDurationRole, "recordDuration" },
        { RecordFilePathRole, "recordFilePath" },
        { RecordWaveformRole, "recordWaveform" },
        { CurrentRecordPositionRole, "currentRecordPosition" },
        { SectionRole, "section" },
        { CurrentPlaybackRateRole, "currentPlaybackRate" },
        { DisplayDataFilterRole, "displayDataFilter" },
        { ExtendedDisplayFilterRole, "extendedDisplayFilter" },
        { MenuCallNumbersRole, "menuCallNumbers" },
        { MenuSmsNumberRole, "menuSmsNumber" },
        { MenuFaxNumberRole, "menuFaxNumber" },
        { MenuAddContactAvailableRole, "menuAddContactAvailable" },
        { MenuEditContactAvailableRole, "menuEditContactAvailable" },
        { MenuShowContactAvailableRole, "menuShowContactAvailable" },
        { MenuHasContactHistoryRole, "menuHasContactHistory" },
        { IsFavoriteRole, "isFavorite" },
        { IsVcsCallRole, "isVcsCall" },
        { VcsMembersRole, "vcsMembers" },
        { JoinUrlRole, "joinUrl" },
        { IsCurrentUserInVcsRole, "isCurrentUserInVcs" },
        { IsVcsRecordedRole, "isVcsRecorded" },
        { CallMessageRole, "callMessage" },
    };
    return names;
}

QVariant CallLogListModel::data(const QModelIndex &index, int role) const
{
    // Refuses indexes of other models, such as a proxy's, whose row numbers mean something else
    // here. Qt's built-in roles such as DisplayRole get an empty value too, as they lie outside
    // the model's own range.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() != 0 ||
        index.row() >= rowCount() || role < IdentifierRole || role > CallMessageRole)
        return {};
    const CallLogItem &item = *m_items.at(index.row());
    // FlagData and MenuData use the contact context without checking it, so an entry that lacks
    // one must not get past this point.
    if (!item.GetMessage() || !item.GetContactContext())
        return {};
    return ItemData(item, role);
}

// The entry's key decides if the table knows it. Otherwise missed is tested before direction, so a
// missed call gets the missed icon whichever way IsOutgoing answers.
QString CallLogListModel::IconPath(const CallLogItem &item) const
{
    const QString path = CallLogListIconPaths().value(item.iconKey());
    if (!path.isEmpty())
        return path;
    const IMessagePtr message = item.GetMessage();
    if (history::IsMissedCall(message, m_environment->CallContext()))
        return QStringLiteral("icons/missed");
    return history::IsOutgoing(message) ? QStringLiteral("icons/outgoing-finished")
                                        : QStringLiteral("icons/incoming-finished");
}

// Both texts are lowered first, so the match ignores case. The result is empty when no search is
// active or the text does not match, so an empty string means there is nothing to highlight.
QString CallLogListModel::Highlight(const QString &text) const
{
    const QString filter = GetFilter().searchString();
    if (filter.isEmpty())
        return {};
    const auto found = history::GetSearchVariants(text.toLower(), filter.toLower());
    return found.second ? found.first : QString();
}

// Answers the roles that carry values and passes the rest on: menu roles to MenuData, everything
// else to FlagData, which returns an empty value for a role it doesn't know.
QVariant CallLogListModel::ItemData(const CallLogItem &item, int role) const
{
    const IMessagePtr message = item.GetMessage();
    switch (role) {
    case IdentifierRole:
        return history::GetMessageId(message);
    case AvatarIdRole:
        return item.avatarId();
    case InitialsRole:
        return item.initials();
    case ContactIdRole:
        return item.contactId();
    case StatusRole:
        return item.status();
    case DisplayDataRole:
        return item.displayData();
    case ExtendedDisplayRole:
        return item.extendedDisplay();
    case CallDateTimeStrRole:
        return item.callDateTimeStr();
    case CallDateTimeRole:
        return item.callDateTime();
    case IconPathRole:
        return IconPath(item);
    case ExtraInfoRole:
        return item.extraInfo();
    case SearchFilterRole:
        return GetFilter().searchString();
    case CallDurationRole:
        return item.callDuration();
    case IsCallRecordPromoAvailableRole:
        return item.isCallRecordPromoAvailable();
    case CallDescriptionRole:
        return item.callDescription();
    case ContactRole:
        return item.contact();
    case ContactJobRole:
        return item.contactJob();
    case ContactCompanyRole:
        return item.contactCompany();
    case ConferenceMembersNumbersRole:
        return item.conferenceMembersNumbers();
    case CallPresenceActiveCallRole:
        return item.callPresenceActiveCall();
    case ProfileNumberRole:
        return item.profileNumber();
    case AbonentNumberRole:
        return item.abonentNumber();
    case RecordDownloadProgressRole:
        return item.recordDownloadProgress();
    case RecordDurationRole:
        return item.GetDuration();
    case RecordFilePathRole:
        return item.GetMediaPath();
    case RecordWaveformRole:
        return QVariant::fromValue(item.recordWaveform());
    case CurrentRecordPositionRole:
        return item.GetPosition();
    case SectionRole:
        // Without a section function all rows report 0 and so fall into one section.
        return m_environment->dateSection ? m_environment->dateSection(item.callDateTime()) : 0;
    case CurrentPlaybackRateRole:
        return item.GetPlaybackRate();
    case DisplayDataFilterRole:
        return Highlight(item.displayData());
    case ExtendedDisplayFilterRole:
        return Highlight(item.extendedDisplay());
    case VcsMembersRole:
        return item.vcsMembers();
    case JoinUrlRole:
        return history::GetVcsJoinUrl(message);
    case CallMessageRole:
        return QVariant::fromValue(message);
    default:
        break;
    }
    // Tests a range, so the menu roles have to stay next to each other in the enumeration; one
    // placed outside it would reach FlagData and come back empty.
    if (role >= MenuCallNumbersRole && role <= MenuHasContactHistoryRole)
        return MenuData(item, role);
    return FlagData(item, role);
}

// Answers the yes-or-no roles. It needs an entry with a contact context, which data() has checked;
// the contact itself may be null and is tested wherever it is used.
QVariant CallLogListModel::FlagData(const CallLogItem &item, int role) const
{
    using Right = CallLogEnvironment::Right;
    const IMessagePtr &message = item.GetMessageRef();
    // Worked out only for the roles that need them: the call context asks the phone.
    const auto context = [this] { return m_environment->CallContext(); };
    const auto videoConference = [&] { return history::IsVideoConference(message, context()); };
    const auto vcs = [&] { return history::IsVcsCall(message); };
    const auto &contactContext = item.GetContactContextRef();
    const auto &contact = item.GetContactRef();
    switch (role) {
    case IsVideoConferenceRole:
        return videoConference();
    case IsOutboundCallRole:
        return history::IsOutgoing(message);
    case IsMissedCallRole:
        return history::IsMissedCall(message, context());
    case IsRecordedCallRole:
        return history::IsRecordedCall(message) &&
            m_environment->HasRight(Right::CallRecordListening);
    case IsVoiceMailCallRole:
        return history::IsVoiceMailCall(message);
    case IsActiveCallRole:
        return history::IsActiveCall(message, context());
    case IsOnHoldCallRole:
        return history::IsOnHoldCall(message);
    case IsClirRole:
        return history::IsAnonymousCall(message);
    case WasMissedAndRecalledRole:
        return history::IsMissedAndRecalled(message);
    case IsCallVisibleRole:
        // The order matters: a VCS call is never offered, a video conference only once it has
        // finished, and any other call when its contact context has a chat id.
        // IsCallBackVisibleRole differs in that it refuses every video conference.
        if (vcs())
            return false;
        if (videoConference())
            return history::IsConferenceFinished(message);
        return ks::addressbook::contact::HasChatId(contactContext);
    case IsVideoCallVisibleRole:
    case IsVcsCallRole:
        return vcs();
    case IsShowContactVisibleRole:
        // A deleted employee has no card to show.
        return !videoConference() && !vcs() && contact && !contact->IsDeleted();
    case IsSendMessageVisibleRole:
        // Two ways lead to yes once the right is there and it is no conference: a contact that can
        // chat, or an external number, which needs no contact at all.
        return m_environment->HasRight(Right::ChatAccess) && !videoConference() && !vcs() &&
            ((contact && contact->IsChatAvailable()) ||
                ks::addressbook::IsExternalNumber(contactContext->Number()));
    case IsCallBackVisibleRole:
        return !videoConference() && !vcs() && ks::addressbook::contact::HasChatId(contactContext);
    case IsParticipatingInConferenceRole:
        return videoConference() && history::IsActiveCall(message, context());
    case IsConferenceRoomRole:
        return ks::gui::callcard::IsConferenceRoomContact(contactContext);
    case IsConfReturnVisibleRole:
        return false;
    case IsExternalAddressBookEditAvailableRole:
        return m_environment->HasRight(Right::ExternalAddressBookEdit);
    case IsRecordFailedRole:
        return history::IsDownloadFailed(message);
    case IsRecordDownloadingRole:
        return history::IsDownloading(message);
    case IsRecordDownloadedRole:
        return history::IsDownloaded(message);
    case IsFavoriteRole:
        return contact && contact->IsFavorite();
    case IsCurrentUserInVcsRole:
        return item.isCurrentUserInVcs();
    case IsVcsRecordedRole:
        return history::IsVcsRecorded(message);
    default:
        return {};
    }
}

// Answers the roles behind a row's context menu. As in FlagData, the conference test is a
// function, so the phone is asked only when the cheaper conditions before it hold.
QVariant CallLogListModel::MenuData(const CallLogItem &item, int role) const
{
    const auto videoConference = [this, &item] {
        return history::IsVideoConference(item.GetMessageRef(), m_environment->CallContext());
    };
    const auto &contactContext = item.GetContactContextRef();
    const auto &contact = item.GetContactRef();
    switch (role) {
    case MenuCallNumbersRole:
        return item.menuCallNumbers();
    case MenuSmsNumberRole:
        return item.menuSmsNumber();
    case MenuFaxNumberRole:
        return item.menuFaxNumber();
    case MenuAddContactAvailableRole: {
        const int kind = contactContext->NumberType();
        // Adding is offered only for a number that has no contact yet and whose type is 1 or 2;
        // editing, below, needs an existing contact of type 0, so the two are never offered
        // together.
        return !contact && (kind == 1 || kind == 2) && !videoConference();
    }
    case MenuEditContactAvailableRole:
        return contact && contact->GetType() == 0 && !videoConference();
    case MenuShowContactAvailableRole:
        // Taken from the flag role, so that the menu and the row cannot disagree about when a
        // contact card may be opened.
        return FlagData(item, IsShowContactVisibleRole);
    case MenuHasContactHistoryRole:
        // The callback is optional; without it the answer is no.
        return contact && m_environment->hasContactHistory &&
            m_environment->hasContactHistory(contact);
    default:
        return {};
    }
}

} // namespace Models
