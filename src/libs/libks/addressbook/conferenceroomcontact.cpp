#include "libks/addressbook/conferenceroomcontact.h"

#include "kschat/iconferenceroom.h"
#include "libks/addressbook/addressbooklogging.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contactnumber.h"

namespace ks::addressbook {

namespace {

constexpr int kInnerNumberType = 7;

QSet<int> AudienceOf(int mode, bool pin)
{
    switch (mode) {
    case 0:
        return pin ? QSet<int>()
                   : QSet<int> { IConferenceRoom::Employees, IConferenceRoom::External };
    case 1:
        return pin ? QSet<int> { IConferenceRoom::Employees, IConferenceRoom::External }
                   : QSet<int> { IConferenceRoom::Employees };
    case 2:
        return { IConferenceRoom::External };
    default:
        return {};
    }
}

} // namespace

ConferenceRoomContact::ConferenceRoomContact(
    const QSharedPointer<chat::IConferenceRoom> &room, CreatorFinder findCreator, QObject *parent)
    : Contact(parent)
    , m_room(room)
    , m_findCreator(std::move(findCreator))
{
    connect(
        this, &IContact::contactDataUpdated, this, &ConferenceRoomContact::OnContactDataUpdated);
    if (m_room) {
        connect(
            m_room.data(), &chat::IConferenceRoom::changed, this, &IContact::contactDataUpdated);
        connect(m_room.data(), &chat::IConferenceRoom::changed, this, &IContact::contactUpdated);
    }
}

ConferenceRoomContact::~ConferenceRoomContact() = default;

IContactPtr ConferenceRoomContact::Create(
    const QSharedPointer<chat::IConferenceRoom> &room, CreatorFinder findCreator)
{
    return IContactPtr(new ConferenceRoomContact(room, std::move(findCreator)));
}

QSharedPointer<chat::IConferenceRoom> ConferenceRoomContact::GetRoom() const
{
    return m_room;
}

void ConferenceRoomContact::OnContactDataUpdated()
{
    m_accountNumber.reset();
    m_internalNumber.reset();
    m_title.clear();
}

IContactPtr ConferenceRoomContact::Clone() const
{
    qCCritical(lcAddressBook) << "Conference room clone operation is undefined.";
    return {};
}

bool ConferenceRoomContact::operator==(const IContact &) const
{
    qCCritical(lcAddressBook) << "Conference room compare operation is undefined.";
    return false;
}

IContact &ConferenceRoomContact::operator=(const IContact &)
{
    qCCritical(lcAddressBook) << "Conference room copy operation is undefined.";
    return *this;
}

int ConferenceRoomContact::GetType() const
{
    return ConferenceRoom;
}

QString ConferenceRoomContact::GetId() const
{
    return GetAccount();
}

QString ConferenceRoomContact::GetName() const
{
    return m_room ? m_room->GetName() : QString();
}

QString ConferenceRoomContact::GetTitle() const
{
    if (m_title.isEmpty())
        m_title = GetName().isEmpty() ? GetRoomNumber() : GetName();
    return m_title;
}

IContactNumberPtr ConferenceRoomContact::CreateAccountNumber() const
{
    return CreateContactNumber({}, 12);
}

IContactNumberPtr ConferenceRoomContact::GetAccountContactNumber() const
{
    if (!m_accountNumber && m_room) {
        m_accountNumber = CreateAccountNumber();
        m_accountNumber->SetNumber(m_room->GetAccount());
    }
    return m_accountNumber;
}

QString ConferenceRoomContact::GetAccount() const
{
    const IContactNumberPtr number = GetAccountContactNumber();
    return number ? number->GetNumber() : QString();
}

IContactNumberPtr ConferenceRoomContact::GetInternalContactNumber() const
{
    if (!m_internalNumber && m_room) {
        m_internalNumber = CreatePhoneNumber();
        m_internalNumber->SetType(kInnerNumberType);
        m_internalNumber->SetNumber(m_room->GetNumber());
    }
    return m_internalNumber;
}

QString ConferenceRoomContact::GetInternalNumber() const
{
    const IContactNumberPtr number = GetInternalContactNumber();
    return number ? number->GetNumber() : QString();
}

IContactNumberList ConferenceRoomContact::GetPhoneNumbers() const
{
    const IContactNumberPtr number = GetInternalContactNumber();
    return number ? IContactNumberList { number } : IContactNumberList();
}

QImage ConferenceRoomContact::GetAvatar(bool decorated) const
{
    QImage image = CreateImageAvatar(
        QStringLiteral(":/addressbook/conference_room.svg"), GetAvatarColor(), 1.0);
    if (decorated && HasPinCode())
        DrawIconBadge(
            image, QStringLiteral(":/addressbook/lock.svg"), Qt::AlignTop | Qt::AlignRight, 0.3);
    return image;
}

QColor ConferenceRoomContact::GetAvatarColor() const
{
    return addressbook::GetAvatarColor(GetId());
}

QString ConferenceRoomContact::GetRoomAccount() const
{
    return m_room ? m_room->GetAccount() : QString();
}

QString ConferenceRoomContact::GetRoomName() const
{
    return GetName();
}

QString ConferenceRoomContact::GetRoomNumber() const
{
    return m_room ? m_room->GetNumber() : QString();
}

int ConferenceRoomContact::GetParticipants() const
{
    return m_room ? m_room->GetParticipants() : 0;
}

bool ConferenceRoomContact::HasPinCode() const
{
    return m_room && m_room->GetPinMode() != 0;
}

QSet<int> ConferenceRoomContact::GetAvailableFor() const
{
    return m_room ? AudienceOf(m_room->GetAccessMode(), false) : QSet<int>();
}

QSet<int> ConferenceRoomContact::GetPinCodeRequiredFor() const
{
    return m_room ? AudienceOf(m_room->GetPinMode(), true) : QSet<int>();
}

contact::IAddressBookContactContextPtr ConferenceRoomContact::GetCreator()
{
    if (m_creator || !m_room || !m_findCreator || m_room->GetCreator().isEmpty())
        return m_creator;
    m_creator = m_findCreator(m_room->GetCreator());
    if (m_creator) {
        connect(m_creator.data(), &common::contact::IContactContext::changed, this,
            &IContact::contactDataUpdated);
        connect(m_creator.data(), &common::contact::IContactContext::changed, this,
            &IContact::contactUpdated);
    }
    return m_creator;
}

QStringList ConferenceRoomContact::GetContactsInRoom() const
{
    return m_room ? m_room->GetMembersInRoom() : QStringList();
}

// Read-only: the room's data comes from the service alone.
void ConferenceRoomContact::SetType(int) { }
bool ConferenceRoomContact::IsEditable() const
{
    return false;
}
bool ConferenceRoomContact::IsRemovable() const
{
    return false;
}
bool ConferenceRoomContact::IsChatAvailable() const
{
    return false;
}
bool ConferenceRoomContact::IsValid() const
{
    return true;
}
bool ConferenceRoomContact::IsValid(const IContactPtr &) const
{
    return true;
}
bool ConferenceRoomContact::SetId(const QString &)
{
    return true;
}
bool ConferenceRoomContact::SetName(const QString &)
{
    return true;
}
bool ConferenceRoomContact::SetAvatarPath(const QString &)
{
    return false;
}
bool ConferenceRoomContact::IsAvatarEmpty() const
{
    return true;
}
bool ConferenceRoomContact::SetBirthday(const QDate &)
{
    return true;
}
bool ConferenceRoomContact::SetJobTitle(const QString &)
{
    return true;
}
bool ConferenceRoomContact::SetCompany(const QString &)
{
    return true;
}
bool ConferenceRoomContact::SetSite(const QString &)
{
    return true;
}
bool ConferenceRoomContact::SetNote(const QString &)
{
    return true;
}
bool ConferenceRoomContact::IsFavorite() const
{
    return false;
}
bool ConferenceRoomContact::SetFavorite(bool)
{
    return true;
}
bool ConferenceRoomContact::SetFavoriteValue(int)
{
    return true;
}
bool ConferenceRoomContact::SetAvatarColor(const QColor &)
{
    return true;
}
bool ConferenceRoomContact::SetDepartment(const QString &)
{
    return true;
}
void ConferenceRoomContact::SetStatus(int) { }
bool ConferenceRoomContact::AddPhoneNumber(const IContactNumberPtr &)
{
    return true;
}
bool ConferenceRoomContact::RemovePhoneNumber(int)
{
    return true;
}
bool ConferenceRoomContact::RemovePhoneNumber(const IContactNumberPtr &)
{
    return true;
}
void ConferenceRoomContact::ClearPhoneNumbers() { }
IContactNumberPtr ConferenceRoomContact::CreateSipId() const
{
    return {};
}
bool ConferenceRoomContact::AddSipId(const IContactNumberPtr &)
{
    return true;
}
bool ConferenceRoomContact::RemoveSipId(int)
{
    return true;
}
bool ConferenceRoomContact::RemoveSipId(const IContactNumberPtr &)
{
    return true;
}
void ConferenceRoomContact::ClearSipIds() { }
IContactNumberPtr ConferenceRoomContact::CreateEMail() const
{
    return {};
}
bool ConferenceRoomContact::AddEMail(const IContactNumberPtr &)
{
    return true;
}
bool ConferenceRoomContact::RemoveEMail(int)
{
    return true;
}
bool ConferenceRoomContact::RemoveEMail(const IContactNumberPtr &)
{
    return true;
}
void ConferenceRoomContact::ClearEMails() { }

} // namespace ks::addressbook
