/*
 * Names the chat library's interface classes without defining them and gives each a QSharedPointer
 * alias, with list aliases for those handed out in groups. Headers can therefore pass handles
 * around without including the interfaces; code that calls a method through a handle needs the
 * full definition. SID is a plain QString alias, so the compiler does not catch a SID swapped with
 * another string, such as a local id.
 */
#pragma once

// Handles of the chat library's objects. Every object lives on the GUI thread and is shared
// between the library and its callers through these pointers.

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

namespace ks::chat {

class ISession;
class IProfile;
class IPermissions;
class IContactList;
class IContact;
class IUser;
class IVCard;
class IPBXInfo;
class IPresence;
class IBalance;
class IConferenceRoom;
class IYellowPages;
class IRecentCalls;
class ICallsSearchQuery;
class ICallsHistoryRequest;
class IConversation;
class IMessage;
class IPayload;
class ISearchQuery;
class IAvatar;
class IDevice;
class IDeviceStatus;
class IServiceStatus;
class IEvent;
class IGuest;

using ISessionPtr = QSharedPointer<ISession>;
using IProfilePtr = QSharedPointer<IProfile>;
using IPermissionsPtr = QSharedPointer<IPermissions>;
using IContactListPtr = QSharedPointer<IContactList>;
using IContactPtr = QSharedPointer<IContact>;
using IContactPtrList = QList<IContactPtr>;
using IUserPtr = QSharedPointer<IUser>;
using IUserPtrList = QList<IUserPtr>;
using IVCardPtr = QSharedPointer<IVCard>;
using IPBXInfoPtr = QSharedPointer<IPBXInfo>;
using IPresencePtr = QSharedPointer<IPresence>;
using IBalancePtr = QSharedPointer<IBalance>;
using IConferenceRoomPtr = QSharedPointer<IConferenceRoom>;
using IConferenceRoomPtrList = QList<IConferenceRoomPtr>;
using IYellowPagesPtr = QSharedPointer<IYellowPages>;
using IRecentCallsPtr = QSharedPointer<IRecentCalls>;
using ICallsSearchQueryPtr = QSharedPointer<ICallsSearchQuery>;
using ICallsHistoryRequestPtr = QSharedPointer<ICallsHistoryRequest>;
using IConversationPtr = QSharedPointer<IConversation>;
using IConversationPtrList = QList<IConversationPtr>;
using IMessagePtr = QSharedPointer<IMessage>;
using IMessagePtrList = QList<IMessagePtr>;
using IPayloadPtr = QSharedPointer<IPayload>;
using ISearchQueryPtr = QSharedPointer<ISearchQuery>;
using IAvatarPtr = QSharedPointer<IAvatar>;
using IDevicePtr = QSharedPointer<IDevice>;
using IDevicePtrList = QList<IDevicePtr>;
using IDeviceStatusPtr = QSharedPointer<IDeviceStatus>;
using IServiceStatusPtr = QSharedPointer<IServiceStatus>;
using IEventPtr = QSharedPointer<IEvent>;
using IGuestPtr = QSharedPointer<IGuest>;

/// A message's server id.
using SID = QString;

/// Chat status codes of users, devices and the session.
enum StatusCode : int {
    // Negative, so it stays apart from the other codes. No enumerator is 0, so a zero-initialised
    // int matches none of them.
    StatusUndefined = -1,
    StatusOffline = 1,
    StatusOnline = 3,
    StatusAway = 7,
    StatusOccupied = 8,
    // A code of its own: a comparison with StatusAway alone does not match it. The values have
    // gaps and cannot serve as array indexes.
    StatusAwayIdle = 77,
};

} // namespace ks::chat
