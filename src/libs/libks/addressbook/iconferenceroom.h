#pragma once

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::addressbook {

/// The room facet of a conference-room contact (reached by dynamic cast), as the conference
/// list and the call card read it. Neutral answers by default.
class LIBKS_EXPORT IConferenceRoom
{
public:
    /// Who may join a room or must give its PIN code.
    enum ConferenceRoomAudience {
        External = 0,
        Employees = 1,
    };

    virtual ~IConferenceRoom();

    virtual QString GetRoomAccount() const;
    virtual QString GetRoomName() const;
    virtual QString GetRoomNumber() const;
    virtual int GetParticipants() const;
    virtual bool HasPinCode() const;
    /// ConferenceRoomAudience values.
    virtual QSet<int> GetAvailableFor() const;
    virtual QSet<int> GetPinCodeRequiredFor() const;
    /// The context of the user who made the room, or null while unknown.
    virtual contact::IAddressBookContactContextPtr GetCreator();
    virtual QStringList GetContactsInRoom() const;
    /// The room asks for a PIN before one joins; by default HasPinCode.
    virtual bool IsLocked() const;
    /// The audiences asked for the PIN; by default GetPinCodeRequiredFor.
    virtual QSet<int> GetLockModes() const;
};

} // namespace ks::addressbook
