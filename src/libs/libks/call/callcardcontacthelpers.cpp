#include "libks/call/callcardcontacthelpers.h"

#include "libks/addressbook/iconferenceroom.h"
#include "phone/call/icall.h"

namespace ks::gui::callcard {

namespace {

constexpr int ConferenceRoomType = 3;
constexpr int YellowPagesType = 5;
constexpr int ExternalType = 8;

bool HasType(const IAddressBookContactContextPtr &context, int type)
{
    const ks::addressbook::IContactPtr contact = context ? context->GetContact() : nullptr;
    return contact && contact->GetType() == type;
}

} // namespace

IAddressBookContactContextPtr GetAddressBookContactContext(const ks::phone::ICall *call)
{
    if (!call)
        return {};
    return qSharedPointerObjectCast<ks::addressbook::contact::IAddressBookContactContext>(
        call->GetContactContext());
}

QString GetJobOrCompany(const IAddressBookContactContextPtr &context)
{
    const ks::addressbook::IContactPtr contact = context ? context->GetContact() : nullptr;
    if (!contact)
        return {};
    if (contact->GetType() == ExternalType)
        return contact->GetCompany();
    return (contact->GetJobTitle() + QLatin1Char(' ') + contact->GetDepartment()).trimmed();
}

bool IsConferenceRoomContact(const IAddressBookContactContextPtr &context)
{
    return HasType(context, ConferenceRoomType);
}

bool IsYellowPagesContact(const IAddressBookContactContextPtr &context)
{
    return HasType(context, YellowPagesType);
}

bool IsExternalContact(const IAddressBookContactContextPtr &context)
{
    return HasType(context, ExternalType);
}

bool IsConferenceRoomDtmfExpected(const IAddressBookContactContextPtr &context)
{
    if (!IsConferenceRoomContact(context))
        return false;
    const auto *room =
        dynamic_cast<const ks::addressbook::IConferenceRoom *>(context->GetContact().data());
    // Digits dialled after the room's number already carry the PIN.
    return room && room->HasPinCode() &&
        room->GetPinCodeRequiredFor().contains(ks::addressbook::IConferenceRoom::Employees) &&
        context->Extension().isEmpty();
}

bool IsConferenceRoomCodeNeeded(const IAddressBookContactContextPtr &context)
{
    return IsConferenceRoomDtmfExpected(context);
}

} // namespace ks::gui::callcard
