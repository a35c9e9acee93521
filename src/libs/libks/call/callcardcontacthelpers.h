#pragma once

#include <QtCore/QString>

#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::phone {
class ICall;
}

// What the call card, the active-call views and the call history decide from the other
// party's contact, so that every screen decides the same way.
namespace ks::gui::callcard {

using ks::addressbook::contact::IAddressBookContactContextPtr;

/// The call's context when it is an address-book context; null otherwise.
LIBKS_EXPORT IAddressBookContactContextPtr GetAddressBookContactContext(
    const ks::phone::ICall *call);
/// An external contact's company; anyone else's job title and department.
LIBKS_EXPORT QString GetJobOrCompany(const IAddressBookContactContextPtr &context);
LIBKS_EXPORT bool IsConferenceRoomContact(const IAddressBookContactContextPtr &context);
LIBKS_EXPORT bool IsYellowPagesContact(const IAddressBookContactContextPtr &context);
LIBKS_EXPORT bool IsExternalContact(const IAddressBookContactContextPtr &context);
/// A locked conference room that takes a PIN on the dial pad, dialled without one.
LIBKS_EXPORT bool IsConferenceRoomDtmfExpected(const IAddressBookContactContextPtr &context);
/// Whether the call card opens its dial pad for the room's code: a conference room whose
/// code was not dialled with its number.
LIBKS_EXPORT bool IsConferenceRoomCodeNeeded(const IAddressBookContactContextPtr &context);

} // namespace ks::gui::callcard
