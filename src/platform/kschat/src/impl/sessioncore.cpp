/*
 * Signs one user in and out, fills the profile, contacts and conversations from the service's
 * replies and pushes, and mirrors them to a local database. A sign-in is one login request, four
 * list requests sent together, and then the lists taken in over several turns of the event loop.
 * Replies and timers of a sign-in carry the serial it started with and are dropped once that
 * serial is no longer current. The store opens independently of this, so its cache may arrive
 * before, during or after a sign-in, and ApplyCache decides what of it still counts. Changes flow
 * back through MarkDirty, which gathers them for one WriteDirty.
 */
#include "impl/sessioncore.h"

#include "impl/event.h"
#include "impl/store.h"
#include "kschat/session/session.h"
#include "kschat/tools/userdevice.h"
#include "logging.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QStandardPaths>

namespace ks::chat::impl {

namespace {

// Gives a folder name of fixed length with only the characters 0-9 and a-f, whatever the text
// contains. The 32 hex digits kept are the first 16 of the digest's 32 bytes. The same text must
// go on giving the same name, or an existing store would no longer be found.
QString Hashed(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

// Gathers the four replies of one Synchronize. The reply handlers share it, so it lives until the
// last of them is gone, even when the sign-in has been given up.
struct SyncResult
{
    // Must equal the number of requests Synchronize sends: 4, 3, 2, 1, and at 0 the sets are
    // applied. Too low a number would apply them before all are in, too high a one would leave the
    // session in Starting.
    int pending = 4;
    bool failed = false;
    QJsonObject profile;
    QJsonArray users;
    QJsonArray contacts;
    QJsonArray rooms;
};

} // namespace

SessionCore::SessionCore(session::Session *owner, Service *service)
    : m_owner(owner)
    , m_service(service)
    , m_storage(std::make_unique<db::Storage>())
    , m_client(std::make_unique<Client>(service))
    , m_deviceId(tools::UserDevice::GUID())
{
    // The session's objects are made here and not in the initializer list because they are handed
    // the core itself, and the profile also needs the device id already set.
    m_profile = QSharedPointer<Profile>::create(this, m_deviceId);
    m_contacts = QSharedPointer<ContactList>::create(this);
    m_conversations = std::make_unique<ConversationList>(this, owner);
    // A page is written as soon as it is reported, one row at a time, and does not pass through
    // the dirty bits. Without a store the write is skipped.
    m_yellowPages = QSharedPointer<YellowPages>::create(
        this, [this](const QString &number, const QJsonObject &info) {
            if (StoreUsable())
                m_storage->Execute(store::SaveYellowPage(number, info));
        });
    // A zero interval fires once the current turn of the event loop is over, so many MarkDirty
    // calls in one turn end in a single write.
    m_dirtyTimer.setSingleShot(true);
    m_dirtyTimer.setInterval(0);
    connect(&m_dirtyTimer, &QTimer::timeout, this, &SessionCore::WriteDirty);
    connect(m_storage.get(), &db::Storage::storageOpenSuccessed, this, &SessionCore::OnStoreOpened);
    // The owner is both the context and the captured pointer, so these two handlers do not touch
    // the core and end with the owner.
    connect(m_storage.get(), &db::Storage::storageSetAside, m_owner,
        [owner = m_owner](
            const QString &, const QString &aside) { emit owner->storeSetAside(aside); });
    connect(m_storage.get(), &db::Storage::storageOpenFailed, m_owner,
        [owner = m_owner](const QString &error) { emit owner->storeUnavailable(error); });
    if (m_service) {
        connect(m_service, &Service::pushed, this, &SessionCore::OnPushed);
        connect(m_service, &Service::connectionLost, this, &SessionCore::OnConnectionLost);
    }
}

// The order matters: changes still waiting for the timer are queued first, then the conversations
// are closed, and the store last. The logout request has neither context nor handler, because
// nobody is left to take its reply.
SessionCore::~SessionCore()
{
    m_dirtyTimer.stop();
    WriteDirty();
    m_conversations->Close();
    m_storage->Close(); // after every queued write
    // Past the application's end no request can go out: its timer would only leak.
    if (m_service && !m_token.isEmpty() && QCoreApplication::instance())
        m_service->Request(m_token, QStringLiteral("logout"), QJsonObject(), nullptr, nullptr);
}

// Without a token the request is answered locally with ErrorUnauthorized, but in a later turn, so
// the handler does not run before Send has returned. If the context is destroyed before that turn,
// the handler is not called, and without a context this local answer is not given at all.
void SessionCore::Send(const QString &method, const QJsonObject &params, QObject *context,
    Service::ReplyHandler handler)
{
    if (m_token.isEmpty() || !m_service) {
        if (context && handler)
            QTimer::singleShot(0, context, [handler]() {
                handler(
                    ServiceReply { ErrorUnauthorized, QStringLiteral("offline"), QJsonValue() });
            });
        return;
    }
    m_service->Request(m_token, method, params, context, std::move(handler));
}

// Works only while the owner is already held by a shared pointer, so not from within the owner's
// constructor.
ISessionPtr SessionCore::Self() const
{
    return m_owner->sharedFromThis();
}

QString SessionCore::AvatarsPath() const
{
    if (!m_profileFolder.isEmpty())
        return QDir(m_profileFolder).filePath(QStringLiteral("avatars"));
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
        QStringLiteral("/kschat/avatars");
}

// A folder set by the caller wins, and then the account is not part of the path: two accounts
// using one folder meet in the same file, which is why the stored account is compared with the
// signed-in one. The hashed path is reached only from OnLoggedIn, when m_sipId is known as the
// fallback for an account that was not set.
QString SessionCore::StorePath() const
{
    if (!m_profileFolder.isEmpty())
        return QDir(m_profileFolder).filePath(QStringLiteral("kschat.sqlite"));
    const QString key = !m_account.isEmpty() ? m_account : m_sipId;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
        QStringLiteral("/kschat/") + Hashed(key) + QStringLiteral("/kschat.sqlite");
}

bool SessionCore::StoreUsable() const
{
    // Work queued while the store is still opening runs after the open, in order.
    return m_storage->IsReady() || !m_storage->GetPath().isEmpty();
}

// The bits are kept even while there is no store to write to. ApplyCache starts the timer for them
// once a store has been opened and read.
void SessionCore::MarkDirty(int tables)
{
    m_dirty |= tables;
    if (StoreUsable())
        m_dirtyTimer.start();
}

// Writes each marked set whole, as it stands now and not as it stood when it was marked. With no
// usable store it returns with the bits untouched, so nothing marked is forgotten.
void SessionCore::WriteDirty()
{
    if (!StoreUsable() || m_dirty == 0)
        return;
    if (m_dirty & Contacts)
        m_storage->Execute(store::SaveContacts(m_contacts->ContactsJson()));
    if (m_dirty & Users)
        m_storage->Execute(store::SaveUsers(m_contacts->UserRecords()));
    if (m_dirty & Rooms)
        m_storage->Execute(store::SaveRooms(m_contacts->RoomsJson()));
    // An empty profile is not written, so it cannot replace a stored one. Its bit is cleared with
    // the others all the same.
    if ((m_dirty & ProfileData) && !m_profile->IsEmpty())
        m_storage->Execute(store::SaveProfile(m_profile->GetAccount(), m_profile->ToJson()));
    m_dirty = 0;
}

// The folder and the account may be set in either order, and the second of the two opens the
// store. With the folder first, this call only remembers it, and SetAccount then opens the file.
// That lets the cache load before any sign-in.
void SessionCore::SetProfileCacheFolder(const QString &folder)
{
    m_profileFolder = folder;
    if (!m_account.isEmpty() && !folder.isEmpty())
        OpenStore(StorePath());
}

void SessionCore::SetAccount(const QString &account)
{
    m_account = account;
    if (!m_profileFolder.isEmpty() && !account.isEmpty())
        OpenStore(StorePath());
}

// Signs out first, so that late replies and pushes no longer change the sets. The writes are
// queued while the sets are still filled and the store is closed after them; emptying the sets
// earlier would save empty ones over the account's data.
void SessionCore::ResetAccount()
{
    if (m_state != State::Offline)
        Logout(true);
    m_dirtyTimer.stop();
    WriteDirty();
    m_conversations->TakeArrivals();
    m_conversations->FlushWrites();
    m_storage->Close();
    m_account.clear();
    m_storedAccount.clear();
    m_cacheLoaded = false;
    m_contacts->Clear();
    m_conversations->Clear();
    m_profile->Apply(QJsonObject());
}

// Opening the path already in use does nothing, so setting the same account twice does not read
// the cache again. For another path, pending changes are handed to the previous store before Open
// replaces it. With no previous store the dirty bits simply stay for the new one.
void SessionCore::OpenStore(const QString &path)
{
    if (m_storage->GetPath() == path)
        return;
    WriteDirty();
    m_conversations->FlushWrites();
    m_cacheLoaded = false;
    m_storedAccount.clear();
    // Tells the conversations that stored drafts are still to come. Each way through ApplyCache
    // answers this with RestoreDrafts or ApplyCache on the conversations, and a new branch there
    // must do so too.
    m_conversations->ExpectStoredDrafts();
    m_storage->Open(path);
}

// The read is answered later, with the core as context. A sign-in can move on between the opening
// and the answer, so ApplyCache looks at the state anew.
void SessionCore::OnStoreOpened()
{
    m_storage->Read(store::LoadAll, this,
        [this](const QVariant &result) { ApplyCache(result.toJsonObject()); });
}

void SessionCore::ApplyCache(const QJsonObject &cache)
{
    m_storedAccount = cache.value(QStringLiteral("account")).toString();
    // Before the first sign-in m_chatAccount is empty, and the cache is shown without this
    // comparison. OnLoggedIn makes the same comparison once the service has named the account.
    if (!m_chatAccount.isEmpty() && !m_storedAccount.isEmpty() &&
        m_storedAccount != m_chatAccount) {
        // The store belonged to somebody else: nothing of it may show.
        m_conversations->FlushWrites();
        m_storage->Execute(store::ClearAll());
        m_storedAccount = m_chatAccount;
        // The stored drafts go with the wipe, so the conversations are told there are none.
        // MarkDirty then has the current sets written in a later turn, behind the queued ClearAll.
        m_conversations->RestoreDrafts(QJsonArray());
        MarkDirty(All);
        return;
    }
    QMap<QString, QJsonObject> pages;
    const QJsonObject yellow = cache.value(QStringLiteral("yellowPages")).toObject();
    for (auto it = yellow.constBegin(); it != yellow.constEnd(); ++it)
        pages.insert(it.key(), it.value().toObject());
    m_yellowPages->SetCache(pages);
    // In Starting the state alone does not tell whether service data has begun to arrive. With
    // serial 3 and m_applyingSerial still 2, the lists are on their way and the cache may be shown
    // meanwhile. With both at 3, some sets are already in and the cache would overwrite newer
    // data.
    const bool applying = m_applyingSerial == m_loginSerial && m_state == State::Starting;
    if (m_state == State::Online || applying) {
        // Synchronized before the store opened: the service's data is newer, but the
        // drafts were never sent anywhere.
        m_conversations->RestoreDrafts(cache.value(QStringLiteral("conversations")).toArray());
        MarkDirty(All);
        return;
    }
    const QJsonObject profile = cache.value(QStringLiteral("profile")).toObject();
    if (!profile.isEmpty()) {
        m_profile->Apply(profile);
        m_contacts->SyncUsers(cache.value(QStringLiteral("users")).toArray());
        m_contacts->SyncContacts(cache.value(QStringLiteral("contacts")).toArray());
        m_contacts->SyncRooms(cache.value(QStringLiteral("rooms")).toArray());
        m_conversations->ApplyCache(cache.value(QStringLiteral("conversations")).toArray());
        // Remembered for OnLoggedIn, which must clear the sets if they turn out to be another
        // account's, and for the choice between sessionRestored and sessionOnline.
        m_cacheLoaded = true;
    } else {
        // Nothing to show yet (a store written before the first sign-in finished), but the
        // stored drafts are known now: a draft taken back later must be taken from the store.
        m_conversations->RestoreDrafts(cache.value(QStringLiteral("conversations")).toArray());
    }
    // Picks up changes marked before there was a store, when MarkDirty could not start the timer.
    if (m_dirty)
        m_dirtyTimer.start();
}

// Accepted only when offline and with a service. The session stays in Starting until OnSetsApplied
// or a failure, so a second call meanwhile is refused with a warning.
void SessionCore::Login(const QString &sipId, const QString &password)
{
    if (m_state != State::Offline || !m_service) {
        qCWarning(lcChatSession) << "login refused: session is not offline";
        return;
    }
    m_state = State::Starting;
    m_sipId = sipId;
    const quint64 serial = ++m_loginSerial;
    emit m_owner->starting();
    const QJsonObject params { { QStringLiteral("sipId"), sipId },
        { QStringLiteral("password"), password }, { QStringLiteral("device"), m_deviceId },
        { QStringLiteral("product"), productName }, { QStringLiteral("version"), productVersion } };
    m_service->Request(QString(), QStringLiteral("login"), params, this,
        [this, serial](const ServiceReply &reply) {
            // The session may have signed out, or even begun another sign-in, while the reply was
            // on its way. If this sign-in has serial 5 and Logout made it 6, the reply still
            // carries 5 and is dropped.
            if (serial != m_loginSerial || m_state != State::Starting)
                return;
            if (!reply.ok())
                return FailLogin(reply.error, reply.text);
            OnLoggedIn(reply.data.toObject());
        });
}

// The token and account are stored before anything else, since Synchronize goes through Send,
// which refuses to work without a token, and the account checks need m_chatAccount.
void SessionCore::OnLoggedIn(const QJsonObject &login)
{
    m_token = login.value(QStringLiteral("token")).toString();
    m_chatAccount = login.value(QStringLiteral("account")).toString();
    m_basicUser = login.value(QStringLiteral("basicUser")).toString();
    m_basicPassword = login.value(QStringLiteral("basicPassword")).toString();
    m_profile->SetBasicPassword(m_basicPassword);
    m_client->SetConnection(m_token, m_chatAccount);
    qCInfo(lcChatSession) << "signed in";
    // Reached with no store when the caller did not set both folder and account. The cache of a
    // store opened here arrives later and meets the account check in ApplyCache.
    if (!StoreUsable())
        OpenStore(StorePath());
    if (m_cacheLoaded && !m_storedAccount.isEmpty() && m_storedAccount != m_chatAccount) {
        // The store belonged to somebody else: nothing of it may show.
        m_conversations->FlushWrites();
        m_storage->Execute(store::ClearAll());
        m_storedAccount = m_chatAccount;
        m_contacts->Clear();
        m_conversations->Clear();
        m_cacheLoaded = false;
    }
    emit m_owner->authorized(m_chatAccount);
    Synchronize();
}

// The four replies may come in any order. The first failure ends the whole sign-in, and the rest
// are then ignored. A reply whose data is not of the expected type counts as an empty set, not as
// a failure.
void SessionCore::Synchronize()
{
    auto result = std::make_shared<SyncResult>();
    const quint64 serial = m_loginSerial;
    auto done = [this, result, serial](
                    const ServiceReply &reply, const std::function<void()> &take) {
        if (serial != m_loginSerial || m_state != State::Starting || result->failed)
            return;
        if (!reply.ok()) {
            result->failed = true;
            return FailLogin(reply.error, reply.text);
        }
        // The data is stored before the count goes down, so the last reply's own set is in when
        // OnSynchronized is called.
        take();
        if (--result->pending == 0)
            OnSynchronized(result->profile, result->users, result->contacts, result->rooms);
    };
    Send(QStringLiteral("profile.get"), QJsonObject(), this, [done, result](const ServiceReply &r) {
        done(r, [&] { result->profile = r.data.toObject(); });
    });
    Send(QStringLiteral("users.list"), QJsonObject(), this, [done, result](const ServiceReply &r) {
        done(r, [&] { result->users = r.data.toArray(); });
    });
    Send(QStringLiteral("contacts.list"), QJsonObject(), this,
        [done, result](
            const ServiceReply &r) { done(r, [&] { result->contacts = r.data.toArray(); }); });
    Send(QStringLiteral("rooms.list"), QJsonObject(), this, [done, result](const ServiceReply &r) {
        done(r, [&] { result->rooms = r.data.toArray(); });
    });
}

void SessionCore::OnSynchronized(const QJsonObject &profile, const QJsonArray &users,
    const QJsonArray &contacts, const QJsonArray &rooms)
{
    // Each set is taken in a turn of the event loop of its own: with thousands of people
    // one set is work enough for a turn. Online is told once all are in.
    const quint64 serial = m_loginSerial;
    // From here on ApplyCache treats the service's data as the newer, though the state is still
    // Starting.
    m_applyingSerial = serial;
    const auto current = [this, serial] {
        return serial == m_loginSerial && m_state == State::Starting;
    };
    m_profile->Apply(profile);
    PrepareUsers(users, 0, [this, current, users, contacts, rooms] {
        // No check of the serial is made here because PrepareUsers goes on only for the current
        // sign-in. With an empty list this runs in the same turn as the profile.
        m_contacts->SyncUsers(users);
        QTimer::singleShot(0, this, [this, current, contacts, rooms] {
            if (!current())
                return;
            m_contacts->SyncContacts(contacts);
            QTimer::singleShot(0, this, [this, current, rooms] {
                if (current())
                    OnSetsApplied(rooms);
            });
        });
    });
}

// Calls itself through a zero timer until the list is used up, then calls the continuation. For
// 1200 users the slices start at 0, 500 and 1000, and the call with 1500 goes on to the
// continuation. A sign-out between slices ends the chain without calling it.
void SessionCore::PrepareUsers(
    const QJsonArray &users, qsizetype from, const std::function<void()> &then)
{
    // Making a user is the costly part of taking the users in: a few hundred a turn.
    constexpr qsizetype kSlice = 500;
    if (from >= users.size())
        return then();
    m_contacts->PrepareUsers(users, from, kSlice);
    const quint64 serial = m_loginSerial;
    QTimer::singleShot(0, this, [this, serial, users, from, then] {
        if (serial == m_loginSerial && m_state == State::Starting)
            PrepareUsers(users, from + kSlice, then);
    });
}

// The state becomes Online before the conversations synchronize and the signals go out, so whoever
// asks IsOnline from there gets true. Exactly one of sessionRestored and sessionOnline is emitted,
// depending on whether a cache was shown beforehand.
void SessionCore::OnSetsApplied(const QJsonArray &rooms)
{
    m_contacts->SyncRooms(rooms);
    m_state = State::Online;
    MarkDirty(All);
    m_conversations->Synchronize();
    emit m_owner->online();
    emit m_owner->sessionStarted();
    if (m_cacheLoaded)
        emit m_owner->sessionRestored();
    else
        emit m_owner->sessionOnline();
    emit m_owner->statusChanged();
}

// Ends a sign-in that has not reached Online. A token is present only if the login itself
// succeeded and a list request failed; it is then given back with a logout. Raising the serial
// makes the remaining list replies stale. Cached sets stay as they are.
void SessionCore::FailLogin(int error, const QString &text)
{
    qCWarning(lcChatSession) << "sign-in failed:" << error << text;
    if (!m_token.isEmpty() && m_service)
        m_service->Request(m_token, QStringLiteral("logout"), QJsonObject(), nullptr, nullptr);
    m_token.clear();
    m_client->SetConnection(QString(), QString());
    m_state = State::Offline;
    ++m_loginSerial;
    if (error == ErrorUnauthorized || error == ErrorForbidden)
        emit m_owner->unauthorized(error, text);
    else
        emit m_owner->failed(error, text);
    emit m_owner->offline();
}

// Also cancels a sign-in still under way. The logout request must go out before GoOffline, which
// clears the token it needs. The force flag changes only the log line.
void SessionCore::Logout(bool force)
{
    if (m_state == State::Offline)
        return;
    qCInfo(lcChatSession) << "signing out" << (force ? "(forced)" : "");
    ++m_loginSerial;
    emit m_owner->unregistering();
    if (!m_token.isEmpty() && m_service)
        m_service->Request(m_token, QStringLiteral("logout"), QJsonObject(), nullptr, nullptr);
    GoOffline();
}

// Shared by Logout and OnConnectionLost, which raise the serial first. The state is set before the
// conversations and the listeners are told, so they already find the session offline. Contacts and
// the open store are left alone.
void SessionCore::GoOffline()
{
    m_token.clear();
    m_client->SetConnection(QString(), QString());
    m_basicUser.clear();
    m_basicPassword.clear();
    m_profile->SetBasicPassword(QString());
    m_state = State::Offline;
    m_conversations->GoOffline();
    m_profile->ApplyOwnStatus(StatusOffline, 0);
    emit m_owner->offline();
    emit m_owner->statusChanged();
    emit m_owner->unregistered();
}

void SessionCore::OnConnectionLost(const QString &token, int error, const QString &text)
{
    // The token tells whether the loss concerns this sign-in. The check for an empty one is needed
    // because m_token is itself empty while the login reply is awaited, and two empty tokens would
    // match.
    if (token.isEmpty() || token != m_token || m_state == State::Offline)
        return;
    qCWarning(lcChatSession) << "connection lost:" << error << text;
    if (m_state == State::Starting) {
        // Cleared first so that FailLogin sends no logout for a sign-in whose connection is
        // already lost.
        m_token.clear();
        return FailLogin(error, text);
    }
    ++m_loginSerial;
    emit m_owner->unregistering();
    GoOffline();
    // The service ended this sign-in itself (the device was deactivated): the user must
    // sign in again, as after rejected credentials.
    if (error == ErrorUnauthorized || error == ErrorForbidden)
        emit m_owner->unauthorized(error, text);
}

// The user's own status changes only when the reply arrives, and with the values in the reply, not
// those asked for. A negative duration is sent as 0. While offline, Send answers with an error and
// only a warning is logged.
void SessionCore::SetStatus(int code, qint64 durationSeconds, const QString &text)
{
    const QJsonObject params { { QStringLiteral("status"), code },
        { QStringLiteral("duration"), double(qMax<qint64>(0, durationSeconds)) },
        { QStringLiteral("text"), text } };
    Send(QStringLiteral("presence.set"), params, this, [this](const ServiceReply &reply) {
        if (!reply.ok()) {
            qCWarning(lcChatSession) << "status not set:" << reply.error << reply.text;
            return;
        }
        const QJsonObject status = reply.data.toObject();
        m_profile->ApplyOwnStatus(status.value(QStringLiteral("status")).toInt(),
            qint64(status.value(QStringLiteral("until")).toDouble()));
        emit m_owner->statusChanged();
    });
}

// Updates for other accounts are ignored. A kind not handled here is offered to the conversations
// first, and what they take goes no further. The rest reaches both the profile and the contacts.
void SessionCore::OnPushed(const QString &account, const QJsonObject &update)
{
    if (m_state == State::Offline || account != m_chatAccount)
        return;
    const QString kind = update.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("status")) {
        m_profile->ApplyOwnStatus(update.value(QStringLiteral("status")).toInt(),
            qint64(update.value(QStringLiteral("until")).toDouble()));
        emit m_owner->statusChanged();
    } else if (kind == QLatin1String("event")) {
        emit m_owner->eventReceived(
            IEventPtr(new Event(update.value(QStringLiteral("event")).toObject())));
    } else if (kind == QLatin1String("logRequest")) {
        emit m_owner->logRequestReceived(update.value(QStringLiteral("id")).toString());
    } else if (kind == QLatin1String("videoCall")) {
        emit m_owner->videoCallReceived(update.value(QStringLiteral("from")).toString(),
            update.value(QStringLiteral("accessKey")).toString());
    } else if (kind == QLatin1String("email")) {
        // An update whose sender is this sign-in's own token is the echo of its own change and is
        // not reported.
        if (update.value(QStringLiteral("from")).toString() != m_token)
            emit m_owner->emailNotificationUpdate(
                update.value(QStringLiteral("address")).toString(),
                update.value(QStringLiteral("days")).toInt());
    } else if (m_conversations->OnPush(kind, update)) {
        return;
    } else {
        if (kind == QLatin1String("presence") &&
            update.value(QStringLiteral("account")).toString() == m_chatAccount) {
            // The user's presence changed elsewhere (another device or the service).
            m_profile->ApplyOwnStatus(
                update.value(QStringLiteral("status")).toInt(), m_profile->OccupiedUntil());
            emit m_owner->statusChanged();
        }
        // Called ahead of the condition so that the profile and the contacts both see the update.
        // Joined in one short-circuit expression, the first to accept it would hide it from the
        // other.
        const bool profile = m_profile->OnPush(kind, update);
        if (!m_contacts->OnPush(kind, update) && !profile)
            qCDebug(lcChatSession) << "update not handled:" << kind;
    }
}

} // namespace ks::chat::impl
