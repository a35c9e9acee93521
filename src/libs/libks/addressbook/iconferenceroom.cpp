/*
 * Neutral answers for a conference room: empty texts and sets, no participants, no PIN and a null
 * creator, so a room class overrides just what it knows.
 */
#include "libks/addressbook/iconferenceroom.h"

namespace ks::addressbook {

IConferenceRoom::~IConferenceRoom() = default;

QString IConferenceRoom::GetRoomAccount() const
{
    return {};
}

QString IConferenceRoom::GetRoomName() const
{
    return {};
}

QString IConferenceRoom::GetRoomNumber() const
{
    return {};
}

int IConferenceRoom::GetParticipants() const
{
    return 0;
}

bool IConferenceRoom::HasPinCode() const
{
    return false;
}

QSet<int> IConferenceRoom::GetAvailableFor() const
{
    return {};
}

QSet<int> IConferenceRoom::GetPinCodeRequiredFor() const
{
    return {};
}

contact::IAddressBookContactContextPtr IConferenceRoom::GetCreator()
{
    return {};
}

QStringList IConferenceRoom::GetContactsInRoom() const
{
    return {};
}

bool IConferenceRoom::IsLocked() const
{
    // A virtual call, so a room that overrides only HasPinCode is reported as locked too.
    return HasPinCode();
}

QSet<int> IConferenceRoom::GetLockModes() const
{
    // Follows an override of GetPinCodeRequiredFor in the same way.
    return GetPinCodeRequiredFor();
}

} // namespace ks::addressbook
