#pragma once

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::addressbook {

/// The room facet of a conference-room contact, as the conference list reads it.
class LIBKS_EXPORT IConferenceRoom
{
public:
    /// Who may join a room or must give its PIN code.
    enum ConferenceRoomAudience {
        External = 0,
        Employees = 1,
    };

    virtual ~IConferenceRoom();

    virtual QString GetRoomAccount() const = 0;
    virtual QString GetRoomName() const = 0;
    virtual QString GetRoomNumber() const = 0;
    virtual int GetParticipants() const = 0;
    virtual bool HasPinCode() const = 0;
    /// ConferenceRoomAudience values.
    virtual QSet<int> GetAvailableFor() const = 0;
    virtual QSet<int> GetPinCodeRequiredFor() const = 0;
    /// The context of the user who made the room, or null while unknown.
    virtual contact::IAddressBookContactContextPtr GetCreator() = 0;
    virtual QStringList GetContactsInRoom() const = 0;
};

} // namespace ks::addressbook
