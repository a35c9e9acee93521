/*
 * Turns the card, user, presence and picture objects of the service into the getters of a contact.
 * Derived classes supply the sources, and the getters that read a card give an empty value while
 * there is none. Number lists and the title are built on first use and kept until ClearCache, but
 * only once a card exists, so an early empty answer does not stick. The picture runs apart:
 * ResetAvatar binds it, GetAvatarPath starts its download, and its downloaded signal announces the
 * change.
 */
#include "libks/addressbook/servercontact.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>

#include "common/logger/logger.h"
#include "kschat/iavatar.h"
#include "kschat/ipbxinfo.h"
#include "kschat/ipresence.h"
#include "kschat/iuser.h"
#include "kschat/ivcard.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/emailcontactnumber.h"
#include "libks/addressbook/sipcontactnumber.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

const QString kSipScheme = QStringLiteral("sip:");

// Takes out "sip:" wherever it stands, in lower case only: "sip:100@host" becomes "100@host",
// while "SIP:100" stays as it is.
QString WithoutSipScheme(QString text)
{
    return text.remove(kSipScheme, Qt::CaseSensitive);
}

} // namespace

// The service owns the data: edits are ignored.
ServerContact::ServerContact(QObject *parent)
    : ContactBase(Edits::Ignored, Identity::FromSource, parent)
{
}

ServerContact::~ServerContact() = default;

IContactNumberPtr ServerContact::CreateNumber(
    const QString &number, NumberType type, bool extra) const
{
    return CreateContactNumber(number, type, extra);
}

// The default way to the card is through the user; a derived class with a nearer source overrides
// this, and GetPbxInfo and the card getters follow.
QSharedPointer<chat::IVCard> ServerContact::GetVCard() const
{
    const auto user = GetChatUser();
    return user ? user->GetVCard() : QSharedPointer<chat::IVCard>();
}

QSharedPointer<chat::IPBXInfo> ServerContact::GetPbxInfo() const
{
    const auto card = GetVCard();
    return card ? card->GetPbxInfo() : QSharedPointer<chat::IPBXInfo>();
}

QSharedPointer<chat::IAvatar> ServerContact::GetAvatarObject() const
{
    const auto user = GetChatUser();
    return user ? user->GetAvatar(GetAvatarSize()) : QSharedPointer<chat::IAvatar>();
}

void ServerContact::ResetAvatar()
{
    // The old picture may outlive this binding; without the disconnect its late download would be
    // announced as a change of this contact.
    if (m_avatar)
        m_avatar->disconnect(this);
    m_avatar = GetAvatarObject();
    if (!m_avatar)
        return;
    // One connection for both announcements: a company has thousands of pictures.
    connect(m_avatar.data(), &chat::IAvatar::downloaded, this, [this] {
        emit contactAvatarUpdated();
        emit contactUpdated();
    });
    // The new picture has not been asked for yet, so GetAvatarPath may start one download for it.
    m_avatarAsked = false;
}

// Needed whenever the card's data changes, as the getters otherwise go on returning what they
// built before. The account number is not dropped here.
void ServerContact::ClearCache()
{
    m_internalNumber.reset();
    m_extraNumbers.reset();
    m_sipIds.reset();
    m_emails.reset();
    m_phoneNumbers.reset();
    m_title.reset();
}

// Announces at once, before the new picture is on disk: until then GetAvatar draws the initials,
// and the download brings a second announcement.
void ServerContact::OnAvatarChanged()
{
    ResetAvatar();
    emit contactAvatarUpdated();
    emit contactUpdated();
}

IContactPtr ServerContact::Clone() const
{
    LOG_ERROR() << "Server contact clone operation is undefined.";
    return {};
}

bool ServerContact::IsValid() const
{
    return !GetId().isEmpty();
}

bool ServerContact::IsValid(const IContactPtr &contact) const
{
    return contact && contact->IsValid();
}

// The id is the card's number in decimal, so a contact without a card has an empty id and is not
// valid.
QString ServerContact::GetId() const
{
    const auto card = GetVCard();
    return card ? QString::number(card->GetId()) : QString();
}

// Takes the first that is not empty: name, first phone number, first SIP id. A card with no name
// and the mobile number 123 is titled "123".
QString ServerContact::GetTitle() const
{
    if (m_title)
        return *m_title;
    QString title = GetName();
    if (title.isEmpty()) {
        const auto phones = GetPhoneNumbers();
        if (!phones.isEmpty())
            title = phones.constFirst()->GetNumber();
    }
    if (title.isEmpty()) {
        const auto sipIds = GetSipIds();
        if (!sipIds.isEmpty())
            title = sipIds.constFirst()->GetNumber();
    }
    // Without a card the title is empty for now; keeping it would hide the name once the card
    // comes.
    if (GetVCard())
        m_title = title;
    return title;
}

QString ServerContact::GetName() const
{
    const auto card = GetVCard();
    if (!card)
        return {};
    QString name = card->GetName();
    // The mark is part of the name, so the title carries it too.
    if (IsDeleted())
        name += QCoreApplication::translate("ks::addressbook::ServerContact", " (удалён)");
    return name;
}

// Not a plain getter: the first call for a picture not on disk starts its download and returns an
// empty path. GetAvatar and IsAvatarEmpty come through here and so start it too.
QString ServerContact::GetAvatarPath() const
{
    if (!m_avatar)
        return {};
    if (m_avatar->IsExists())
        return m_avatar->FileName();
    // Fetched when first shown, not when bound: a company has thousands of users.
    if (!m_avatarAsked && !m_avatar->IsDownloading()) {
        // Set before Download, so a listener that asks again during that call starts no second
        // one. A download that fails is not repeated until ResetAvatar.
        m_avatarAsked = true;
        m_avatar->Download();
    }
    return {};
}

QImage ServerContact::GetAvatar(bool decorated) const
{
    QImage image;
    const QString path = GetAvatarPath();
    if (!path.isEmpty())
        image = MakeRoundAvatar(QImage(path));
    // Covers both a picture not yet on disk and a file that gives no image.
    if (image.isNull())
        image = CreateInitialsAvatar(GetName(), GetAvatarColor());
    if (decorated)
        DrawStatusBadge(image, GetStatus());
    return image;
}

bool ServerContact::IsAvatarEmpty() const
{
    // True also while the picture is still downloading.
    return GetAvatarPath().isEmpty();
}

QString ServerContact::GetJobTitle() const
{
    const auto card = GetVCard();
    return card ? card->GetJobTitle() : QString();
}

int ServerContact::GetFavoriteValue() const
{
    return IsFavorite() ? 1 : 0;
}

QColor ServerContact::GetAvatarColor() const
{
    // The qualified name picks the free function; the bare name would find this method, which
    // takes no argument.
    return addressbook::GetAvatarColor(GetId());
}

QString ServerContact::GetDepartment() const
{
    const auto card = GetVCard();
    return card ? card->GetDepartment() : QString();
}

// The cache has three states: unset means not looked up yet, a null pointer means the card has no
// internal number, and anything else is the number itself.
IContactNumberPtr ServerContact::GetInternalContactNumber() const
{
    if (m_internalNumber)
        return *m_internalNumber;
    const auto card = GetVCard();
    const QString text = card ? card->GetInternalNumber() : QString();
    if (text.isEmpty()) {
        // No card yet is not remembered: it may come.
        if (card)
            m_internalNumber = IContactNumberPtr();
        return {};
    }
    IContactNumberPtr number = CreatePhoneNumber();
    number->SetType(NumberType::Inner);
    number->SetNumber(text);
    m_internalNumber = number;
    return number;
}

QString ServerContact::GetOutgoingNumber() const
{
    const auto pbx = GetPbxInfo();
    return pbx ? pbx->GetOutgoingLine() : QString();
}

int ServerContact::GetStatus() const
{
    const auto presence = GetPresence();
    return presence ? ChatPresenceToStatus(presence->GetStatus()) : NoPresence;
}

QDateTime ServerContact::GetLastSeen() const
{
    const auto presence = GetPresence();
    return presence ? presence->GetDateTime() : QDateTime();
}

IContactNumberPtr ServerContact::CreateAccountNumber() const
{
    return CreatePhoneNumber();
}

// Built once and then shared: later calls return the same object, whatever the user's account has
// become. Without a user nothing is kept, so the next call tries again.
IContactNumberPtr ServerContact::GetAccountContactNumber() const
{
    if (m_accountNumber)
        return m_accountNumber;
    const auto user = GetChatUser();
    if (!user)
        return {};
    m_accountNumber = CreateAccountNumber();
    m_accountNumber->SetNumber(user->GetAccount());
    return m_accountNumber;
}

QString ServerContact::GetAccount() const
{
    if (m_accountNumber)
        return m_accountNumber->GetNumber();
    const auto user = GetChatUser();
    return user ? user->GetAccount() : QString();
}

// Holds the mobile number alone, so at most one entry; the internal number and the extra lines
// have their own getters. An empty list is remembered too, once there is a card.
IContactNumberList ServerContact::GetPhoneNumbers() const
{
    if (m_phoneNumbers)
        return *m_phoneNumbers;
    const auto card = GetVCard();
    if (!card)
        return {};
    IContactNumberList numbers;
    if (!card->GetMobileNumber().isEmpty())
        numbers = { CreateNumber(card->GetMobileNumber(), NumberType::Mobile, false) };
    m_phoneNumbers = numbers;
    return numbers;
}

IContactNumberPtr ServerContact::CreateSipId() const
{
    return SipContactNumber::Create(QString());
}

IContactNumberList ServerContact::GetSipIds() const
{
    if (m_sipIds)
        return *m_sipIds;
    const auto card = GetVCard();
    if (!card)
        return {};
    IContactNumberList numbers;
    for (const QString &text : card->GetSipIds()) {
        auto number = CreateSipId();
        number->SetNumber(WithoutSipScheme(text));
        numbers.append(number);
    }
    m_sipIds = numbers;
    return numbers;
}

IContactNumberList ServerContact::GetExtraNumbers() const
{
    if (m_extraNumbers)
        return *m_extraNumbers;
    const auto card = GetVCard();
    if (!card)
        return {};
    // The map sorts by the line's order: lines with orders 3, 1 and 2 come out as 1, 2, 3. Of two
    // lines with the same order, the later one replaces the earlier.
    QMap<int, IContactNumberPtr> byOrder;
    for (const auto &line : card->GetLines()) {
        // Both kinds count as work numbers; a line of a type not named here is left out.
        if (line.type == QLatin1String("tel") || line.type == QLatin1String("fmc"))
            byOrder.insert(line.order, CreateNumber(line.number, NumberType::Work, true));
        else if (line.type == QLatin1String("sip"))
            byOrder.insert(
                line.order, CreateNumber(WithoutSipScheme(line.number), NumberType::Sip, true));
    }
    m_extraNumbers = byOrder.values();
    return *m_extraNumbers;
}

IContactNumberPtr ServerContact::CreateEMail() const
{
    return EMailContactNumber::Create(QString());
}

// A card has a single address, so the list holds one entry or none.
IContactNumberList ServerContact::GetEMails() const
{
    if (m_emails)
        return *m_emails;
    const auto card = GetVCard();
    if (!card)
        return {};
    IContactNumberList emails;
    if (!card->GetEmail().isEmpty()) {
        auto email = CreateEMail();
        email->SetNumber(card->GetEmail());
        emails = { email };
    }
    m_emails = emails;
    return emails;
}

// False even when a contact is compared with itself, so find the same person by id.
bool ServerContact::operator==(const IContact &) const
{
    LOG_ERROR() << "Server contact compare operation is undefined.";
    return false;
}

// Copies nothing: the target keeps its own data.
IContact &ServerContact::operator=(const IContact &)
{
    LOG_ERROR() << "Server contact copy operation is undefined.";
    return *this;
}

QString ServerContact::GetExtraText() const
{
    const auto card = GetVCard();
    return card ? card->GetExtraText() : QString();
}

} // namespace ks::addressbook
