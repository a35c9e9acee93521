/*
 * Shows a chat conference room as an address-book contact. Room properties are read from the room
 * on demand and come out empty when there is no room, while the title and the two number objects
 * are built on first request and kept. When the room changes, contactDataUpdated clears those kept
 * values and contactUpdated follows, so its listeners read fresh data. The creator's context is
 * looked up on request, and its changes send the same two signals.
 */
#include "libks/addressbook/conferenceroomcontact.h"

#include "common/logger/logger.h"
#include "kschat/iconferenceroom.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contactnumber.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// Turns a mode number into the groups it covers; the same number reads differently for access and
// for the PIN. Mode 0 covers both groups for access but nobody for the PIN, mode 1 covers
// employees for access but both groups for the PIN, and mode 2 covers the external group in both
// cases.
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
    // An unknown mode names no group at all.
    default:
        return {};
    }
}

} // namespace

// Read-only: the room's data comes from the service alone, so edits are ignored.
ConferenceRoomContact::ConferenceRoomContact(
    const QSharedPointer<chat::IConferenceRoom> &room, CreatorFinder findCreator, QObject *parent)
    : ContactBase(Edits::Ignored, parent)
    , m_room(room)
    , m_findCreator(std::move(findCreator))
{
    // Connected before anyone outside can connect, so the kept values are already cleared when
    // other direct listeners of this signal run.
    connect(
        this, &IContact::contactDataUpdated, this, &ConferenceRoomContact::OnContactDataUpdated);
    if (m_room) {
        // Qt calls connections in the order they were made. This one must stay ahead of the
        // contactUpdated one below, or listeners of contactUpdated could still read the old title
        // and numbers.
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
    // Only this contact's references are dropped: a caller holding an old number object keeps it
    // with its old value, and the next getter call builds a new one.
    m_accountNumber.reset();
    m_internalNumber.reset();
    m_title.clear();
}

// Unlike the base class, this gives a null pointer, so callers that clone contacts of mixed types
// must check the result.
IContactPtr ConferenceRoomContact::Clone() const
{
    LOG_ERROR() << "Conference room clone operation is undefined.";
    return {};
}

// False even when compared with itself. The book tells rooms apart by account and by GetRoom()
// instead.
bool ConferenceRoomContact::operator==(const IContact &) const
{
    LOG_ERROR() << "Conference room compare operation is undefined.";
    return false;
}

IContact &ConferenceRoomContact::operator=(const IContact &)
{
    LOG_ERROR() << "Conference room copy operation is undefined.";
    return *this;
}

int ConferenceRoomContact::GetType() const
{
    return ConferenceRoom;
}

QString ConferenceRoomContact::GetId() const
{
    // The account serves as id, which lets the book go from a room to its contact. The id
    // generated by the base class is not used.
    return GetAccount();
}

QString ConferenceRoomContact::GetName() const
{
    return m_room ? m_room->GetName() : QString();
}

QString ConferenceRoomContact::GetTitle() const
{
    // The name wins and the number stands in for it: an empty name with number 700 gives the title
    // 700. An empty result counts as not yet built and is worked out again on the next call.
    if (m_title.isEmpty())
        m_title = GetName().isEmpty() ? GetRoomNumber() : GetName();
    return m_title;
}

IContactNumberPtr ConferenceRoomContact::CreateAccountNumber() const
{
    return CreateContactNumber({}, NumberType::Unknown);
}

IContactNumberPtr ConferenceRoomContact::GetAccountContactNumber() const
{
    // Without a room this stays null, and GetAccount() and GetId() then return an empty string.
    if (!m_accountNumber && m_room) {
        m_accountNumber = CreateAccountNumber();
        m_accountNumber->SetNumber(m_room->GetAccount());
    }
    return m_accountNumber;
}

IContactNumberPtr ConferenceRoomContact::GetInternalContactNumber() const
{
    if (!m_internalNumber && m_room) {
        m_internalNumber = CreatePhoneNumber();
        // New phone numbers start as Unknown, so the type has to be set to mark this one as
        // internal.
        m_internalNumber->SetType(NumberType::Inner);
        m_internalNumber->SetNumber(m_room->GetNumber());
    }
    return m_internalNumber;
}

IContactNumberList ConferenceRoomContact::GetPhoneNumbers() const
{
    const IContactNumberPtr number = GetInternalContactNumber();
    // Gives one entry or an empty list, never a list holding a null pointer.
    return number ? IContactNumberList { number } : IContactNumberList();
}

QImage ConferenceRoomContact::GetAvatar(bool decorated) const
{
    QImage image = CreateImageAvatar(
        QStringLiteral(":/addressbook/conference_room.svg"), GetAvatarColor(), 1.0);
    // The lock is added only when decoration is asked for; comparisons in the base class use the
    // plain picture.
    if (decorated && HasPinCode())
        DrawIconBadge(
            image, QStringLiteral(":/addressbook/lock.svg"), Qt::AlignTop | Qt::AlignRight, 0.3);
    return image;
}

QColor ConferenceRoomContact::GetAvatarColor() const
{
    // The namespace prefix selects the free function. Without it the name would resolve to this
    // member, which takes no argument.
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
    // Mode 0 is the one without a PIN, in line with the empty set AudienceOf(0, true) gives.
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
    // Returns the context already found, or null when the room, the finder or the creator's
    // account is missing.
    if (m_creator || !m_room || !m_findCreator || m_room->GetCreator().isEmpty())
        return m_creator;
    // A failed look-up is not remembered: m_creator stays null and the next call asks again.
    m_creator = m_findCreator(m_room->GetCreator());
    if (m_creator) {
        // Reached once per context, because the early return above catches later calls; otherwise
        // each call would add another pair of connections. The data signal is again connected
        // first, so kept values are cleared before contactUpdated goes out.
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

// A room is called by its number alone.
IContactNumberPtr ConferenceRoomContact::CreateSipId() const
{
    return {};
}

IContactNumberPtr ConferenceRoomContact::CreateEMail() const
{
    // Null where the base class would make an empty number object, so callers must check before
    // filling it in.
    return {};
}

} // namespace ks::addressbook
