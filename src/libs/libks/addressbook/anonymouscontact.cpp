/*
 * Presents a chat guest as an address book contact. The base class is given the guest's chat
 * contact, while presence, source and account are read from the guest when asked for, so the
 * guest's signals only have to tell listeners to ask again. The avatar is the base picture with
 * badges drawn on top. The account number and the colour are worked out on first use and then
 * kept.
 */
#include "libks/addressbook/anonymouscontact.h"

#include "kschat/iguest.h"
#include "kschat/ipresence.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"

namespace ks::addressbook {

namespace {

constexpr double kSourceIconSize = 0.35;

} // namespace

// A null guest is accepted: the base then gets a null chat contact, no signals are connected, and
// the getters fall back to null or empty values.
AnonymousContact::AnonymousContact(const QSharedPointer<chat::IGuest> &client, QObject *parent)
    : PersonalContact(client ? client->GetChatContact() : chat::IContactPtr(), parent)
    , m_client(client)
{
    if (!m_client)
        return;
    // A change of the guest raises both contact signals, contactDataUpdated first; a status change
    // raises only contactUpdated.
    connect(m_client.data(), &chat::IGuest::changed, this, &IContact::contactDataUpdated);
    connect(m_client.data(), &chat::IGuest::changed, this, &IContact::contactUpdated);
    connect(m_client.data(), &chat::IGuest::statusChanged, this, &IContact::contactUpdated);
}

AnonymousContact::~AnonymousContact() = default;

IContactPtr AnonymousContact::Create(const QSharedPointer<chat::IGuest> &client)
{
    return IContactPtr(new AnonymousContact(client));
}

QSharedPointer<chat::IGuest> AnonymousContact::GetClient() const
{
    return m_client;
}

QSharedPointer<chat::IPresence> AnonymousContact::GetPresence() const
{
    return m_client ? m_client->GetPresence() : chat::IPresencePtr();
}

QSharedPointer<chat::IContact> AnonymousContact::GetClientChatContact() const
{
    return m_client ? m_client->GetChatContact() : chat::IContactPtr();
}

QString AnonymousContact::GetSource() const
{
    return m_client ? m_client->GetSource() : QString();
}

int AnonymousContact::GetType() const
{
    return Anonymous;
}

bool AnonymousContact::IsChatAvailable() const
{
    return true;
}

QString AnonymousContact::GetTitle() const
{
    return GetDisplayTitle();
}

QImage AnonymousContact::GetAvatar(bool decorated) const
{
    // Ask for the plain picture, so that the badges come from this method alone.
    QImage image = PersonalContact::GetAvatar(false);
    if (!decorated)
        return image;
    // The status dot goes to the lower right and the source icon to the upper left, so the hole
    // cut for one doesn't erase the other.
    DrawStatusBadge(image, GetStatus());
    // The icon comes from the known channels only, never from a path the service sent.
    if (!GetSource().isEmpty())
        DrawIconBadge(image, GetContactSourceIcon(GetSource()), Qt::AlignTop | Qt::AlignLeft,
            kSourceIconSize);
    return image;
}

QString AnonymousContact::GetNote() const
{
    return tr("Клиент обратился с помощью виджета по ссылке: %1")
        .arg(GetContactSourceCaption(GetSource()));
}

QColor AnonymousContact::GetAvatarColor() const
{
    // An invalid colour means that none has been chosen yet.
    if (!m_avatarColor.isValid())
        m_avatarColor = addressbook::GetAvatarColor(GetAccount());
    return m_avatarColor;
}

int AnonymousContact::GetStatus() const
{
    const auto presence = GetPresence();
    return presence ? ChatPresenceToStatus(presence->GetStatus()) : NoPresence;
}

QDateTime AnonymousContact::GetLastSeen() const
{
    const auto presence = GetPresence();
    return presence ? presence->GetDateTime() : QDateTime();
}

IContactNumberPtr AnonymousContact::CreateAccountNumber() const
{
    return CreateContactNumber({}, NumberType::Unknown);
}

IContactNumberPtr AnonymousContact::GetAccountContactNumber() const
{
    // The number is made on the first call and shared by later ones. Without a guest the result
    // stays null, so callers must check it.
    if (!m_accountNumber && m_client) {
        m_accountNumber = CreateAccountNumber();
        m_accountNumber->SetNumber(m_client->GetAccount());
    }
    return m_accountNumber;
}

} // namespace ks::addressbook
