/*
 * Holds contact numbers as flat rows, loads them in one asynchronous read once the storage is
 * ready, and patches them in place when server events arrive. The busy flag and the emptiness of
 * m_rows together decide whether a load may start, so readiness changes, views and load() pass
 * through the same check in canFetchMore. Subclasses supply the read itself. A presence change
 * also goes out through the status writer, which the user model binds to the chat session's
 * database queue.
 */
#include "models/contactnumbers/abstractcontactnumbermodel.h"

#include <QtCore/QUuid>

#include "kschat/db/storage.h"
#include "kschat/db/storeuserstatusquery.h"
#include "kschat/session/session.h"
#include "libks/login/login.h"
#include "models/contactnumbers/contactnumberstores.h"
#include "settings/storage/storage.h"
#include "webapi/apievents/events.h"

namespace Models {

namespace {

// The page's presence values: online, away, occupied, offline, undefined.
int onlineStatus(ContactStatus::Type type)
{
    switch (type) {
    case ContactStatus::Online:
        return 0;
    case ContactStatus::Away:
        return 1;
    case ContactStatus::Occupied:
        return 2;
    case ContactStatus::Offline:
        return 3;
    default:
        return 4;
    }
}

} // namespace

AbstractContactNumberModel::AbstractContactNumberModel(QObject *parent, Storage *storage)
    : AbstractChatApiModel(parent)
    , m_storage(storage ? storage : Storage::instance())
{
    // Loading is tried on each readiness change, but goes ahead only if the storage is now ready,
    // no load is running and no rows are held.
    connect(m_storage, &Storage::readyChanged, this, [this] {
        reset();
        if (canFetchMore({}))
            fetchMore({});
    });
    // The event subscription is made per client, so a replaced client needs a new one; a null
    // client leaves nothing to subscribe to.
    connect(this, &AbstractChatApiModel::clientChanged, this, [this](ChatApi::Client *client) {
        if (client)
            client->subscribe(this,
                { ChatApi::UserStatusChangedEvent::Code, ChatApi::UserAvatarChangedEvent::Code },
                [this](ChatApi::Event *event) { handleEvent(event); });
    });
}

bool AbstractContactNumberModel::storageReady() const
{
    return m_storage && m_storage->isReady();
}

int AbstractContactNumberModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AbstractContactNumberModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ContactNumberDto &row = m_rows.at(index.row());
    switch (role) {
    case TextRole:
        return row.name().text();
    case IdentifierRole:
        return row.id();
    case StatusRole:
        return onlineStatus(row.status().type);
    case StatusDescriptionRole:
        return row.status().text;
    case AvatarIdRole:
        // Stored as it changes, so equal reads hit the image cache.
        return row.avatarId();
    case InitialsRole:
        return row.initials();
    case AccountRole:
        return row.account();
    case NumberRole:
        return row.number().toString(NumberFormat::Display);
    case NormalizedNumberRole:
        return row.number().toString(NumberFormat::Raw);
    case AnyNumberRole:
        return QVariant::fromValue(row.number());
    default:
        return {};
    }
}

QHash<int, QByteArray> AbstractContactNumberModel::roleNames() const
{
    return {
        { TextRole, "text" },
        { IdentifierRole, "identifier" },
        { StatusRole, "status" },
        { StatusDescriptionRole, "statusDescription" },
        { AvatarIdRole, "avatarId" },
        { InitialsRole, "initials" },
        { AccountRole, "account" },
        { NumberRole, "number" },
        { NormalizedNumberRole, "normalizedNumber" },
        { AnyNumberRole, "anyNumber" },
    };
}

bool AbstractContactNumberModel::canFetchMore(const QModelIndex &parent) const
{
    // A load that brought no rows leaves this true, so a later call reads again; while rows are
    // held, nothing is loaded over them.
    return !parent.isValid() && storageReady() && m_rows.isEmpty() && !busy();
}

void AbstractContactNumberModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Set before the read starts, so that a second call made while it runs is turned away by
    // canFetchMore.
    setBusy(true);
    // The promise may settle after the model is gone, so both callbacks go through a guarded
    // pointer.
    QPointer<AbstractContactNumberModel> self(this);
    loadNumbers()
        .then([self](const QList<ContactNumberDto> &rows) {
            if (!self)
                return;
            self->beginResetModel();
            self->m_rows = rows;
            self->endResetModel();
        })
        .finally([self] {
            // Runs after a failed read too: without it the model would stay busy and refuse later
            // loads.
            if (self)
                self->setBusy(false);
        });
}

void AbstractContactNumberModel::clear()
{
    m_rows.clear();
}

void AbstractContactNumberModel::updateAccount(const QString &account, const QList<int> &roles,
    const std::function<void(ContactNumberDto &)> &change)
{
    // Every number of the account shows the same person.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).account() != account)
            continue;
        // The row is changed before the signal, because views read the new value back through data
        // while handling it; an account with numbers in rows 2 and 5 gives two signals.
        change(m_rows[row]);
        emit dataChanged(index(row), index(row), roles);
    }
}

void AbstractContactNumberModel::handleEvent(ChatApi::Event *event)
{
    if (!event)
        return;
    if (event->type() == ChatApi::UserStatusChangedEvent::Code) {
        const auto *changed = static_cast<ChatApi::UserStatusChangedEvent *>(event);
        const ContactStatus status = ContactStatus::fromApiStatus(changed->status());
        bool found = false;
        updateAccount(
            changed->from(), { StatusRole, StatusDescriptionRole }, [&](ContactNumberDto &row) {
                row.setStatus(status);
                found = true;
            });
        // Written once per event, however many rows the account has, and not at all for an account
        // without rows here.
        if (found && m_statusWriter)
            m_statusWriter(changed->from(), status);
    } else if (event->type() == ChatApi::UserAvatarChangedEvent::Code) {
        const auto *changed = static_cast<ChatApi::UserAvatarChangedEvent *>(event);
        // A new id per change makes the image load anew; reads in between stay equal.
        QString avatarId = changed->avatarId();
        // One id is made before the rows are visited, so that the account's numbers share it; an
        // empty id stays empty and gets no suffix.
        if (!avatarId.isEmpty())
            avatarId += QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128) +
                QStringLiteral("force=true");
        updateAccount(changed->account(), { AvatarIdRole },
            [&avatarId](ContactNumberDto &row) { row.setAvatarId(avatarId); });
    }
}

QtPromise::QPromise<QList<ContactNumberDto>> UserContactNumberModel::loadNumbers()
{
    return UserStore().numbers();
}

QtPromise::QPromise<QList<ContactNumberDto>> PersonalContactNumberModel::loadNumbers()
{
    return PersonalContactStore().numbers();
}

void UserContactNumberModel::attachContext(ModelContext *context)
{
    // Login and session are looked up at each write, so a change of either is followed; the
    // guarded pointer covers a context destroyed before the model, and a missing link in the chain
    // skips the write.
    const QPointer<ModelContext> held(context);
    setStatusWriter([held](const QString &account, const ContactStatus &status) {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session =
            login ? login->GetChatSession().dynamicCast<ks::chat::session::Session>() : nullptr;
        ks::chat::db::Storage *queue = session ? session->GetDatabaseQueue() : nullptr;
        if (!queue)
            return;
        // Queued on the database thread; nobody waits for it.
        queue->Execute(std::make_shared<ks::chat::db::StoreUserStatusQuery>(account,
            ContactStatus::toChatStatusCode(status), status.text,
            QString::number(status.lastSeen.toMSecsSinceEpoch())));
    });
}

} // namespace Models
