/*
 * Keeps one user's state from the service's JSON. An update is split: the account, id and flags
 * stay here, the card takes the names, avatar and phone data, and the presence takes the status.
 * The card's signals are passed on as the user's.
 */
#include "impl/user.h"

namespace ks::chat::impl {

User::User(Link *link)
    : m_link(link)
    , m_vcard(QSharedPointer<VCard>::create(link))
    , m_presence(QSharedPointer<Presence>::create())
{
    connect(m_vcard.data(), &IVCard::avatarChanged, this, &IUser::avatarChanged);
    connect(m_vcard.data(), &IVCard::changed, this, &IUser::changed);
}

QSharedPointer<User> User::Create(Link *link, const QJsonObject &json)
{
    QSharedPointer<User> user(new User(link));
    // The card keeps a weak reference to its user, so it can be set only once the shared pointer
    // exists, not in the constructor.
    user->m_vcard->SetUser(user);
    user->Update(json);
    return user;
}

void User::Update(const QJsonObject &json)
{
    const qint64 id = qint64(json.value(QStringLiteral("userId")).toDouble());
    const QString account = json.value(QStringLiteral("account")).toString();
    const bool chatAvailable = json.value(QStringLiteral("chatAvailable")).toBool(true);
    // Without the key the present value stays, whereas a missing chatAvailable reads as true and a
    // missing deleted as false.
    const bool favorite = json.value(QStringLiteral("favorite")).toBool(m_favorite);
    const bool deleted = json.value(QStringLiteral("deleted")).toBool();
    const bool changedHere = id != m_id || account != m_account ||
        chatAvailable != m_chatAvailable || favorite != m_favorite || deleted != m_deleted;
    m_id = id;
    m_account = account;
    m_chatAvailable = chatAvailable;
    m_favorite = favorite;
    m_deleted = deleted;
    m_json = json;
    m_json.insert(QStringLiteral("favorite"), favorite);
    // One changed for one update, whichever part of the user it concerns; the card's own
    // changed is relayed as the user's.
    bool cardChanged = false;
    // The lambda refers to a local variable, so this connection must be cut before the method
    // returns.
    const auto watch =
        connect(m_vcard.data(), &IVCard::changed, this, [&cardChanged] { cardChanged = true; });
    m_vcard->Update(json);
    disconnect(watch);
    if (changedHere && !cardChanged)
        emit changed();
    UpdateStatus(json.value(QStringLiteral("status")).toObject());
}

void User::UpdateStatus(const QJsonObject &status)
{
    // An empty status means the update does not mention it; the known presence stays.
    if (status.isEmpty())
        return;
    m_json.insert(QStringLiteral("status"), status);
    if (m_presence->Update(status))
        emit statusChanged();
}

QJsonObject User::ToJson() const
{
    QJsonObject json = m_json;
    json.insert(QStringLiteral("status"), m_presence->ToJson());
    return json;
}

// True means the request was sent; m_favorite changes when a later Update brings the new value.
bool User::SetFavorite(bool favorite)
{
    if (!m_link || !m_link->IsOnline() || m_account.isEmpty())
        return false;
    m_link->Send(QStringLiteral("users.favorite"),
        QJsonObject {
            { QStringLiteral("account"), m_account }, { QStringLiteral("favorite"), favorite } },
        this, [](const ServiceReply &) {});
    return true;
}

} // namespace ks::chat::impl
