#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore5Compat/QRegExp>

#include "libks/addressbook/icontact.h"

namespace ks::addressbook {

class AddressBookManager;

/// The first letters of the first two words, upper-cased.
LIBKS_EXPORT QString GetInitials(const QString &name);
/// The first character upper-cased; a character outside the basic plane stays whole.
LIBKS_EXPORT QString GetFirstLetter(const QString &word);
/// Caption of a conversation's source channel code ("vk", "tg", ...).
LIBKS_EXPORT QString GetContactSourceCaption(const QString &source);
/// Presence text, with when the contact was last seen for an offline one.
/// The icon of a conversation's source channel, chosen from the known codes only: a code from
/// the service never becomes part of a path. Empty for a code without an icon.
LIBKS_EXPORT QString GetContactSourceIcon(const QString &source);
/// The contact status for a presence code of the chat service (1 offline, 3 online, 7 away,
/// 8 do not disturb).
LIBKS_EXPORT int ChatPresenceToStatus(int code);
LIBKS_EXPORT QString GetLastSeenText(int status, const QDateTime &lastSeen, bool longForm);
LIBKS_EXPORT QString GetContactErrorText(int code, const QString &text);
/// Letters of the interface language, rebuilt when the language changes.
LIBKS_EXPORT QSet<QChar> GetLocalAlphabet();
/// Contacts by title, letters of the interface language first, then by id: a strict weak order.
LIBKS_EXPORT bool ContactNameLessThan(const IContactPtr &a, const IContactPtr &b);
/// Names in the same order as ContactNameLessThan, without the id tie-break.
LIBKS_EXPORT bool CompareContactNames(const QString &a, const QString &b);

/// Rows of a contact card: name, job title, department, company, note, site, then the
/// phone numbers, SIP ids and e-mails.
LIBKS_EXPORT int GetContactDetailRowCount(const IContactPtr &contact);
LIBKS_EXPORT QString GetContactDetailText(const IContactPtr &contact, int row);
LIBKS_EXPORT IContactNumberPtr GetContactNumberAt(const IContactPtr &contact, int row);
LIBKS_EXPORT bool IsNumberIndex(const IContactPtr &contact, int row);

/// How many numbers of each list a contact of the kind may hold.
LIBKS_EXPORT int GetMaxPhoneNumbers(int contactType);
LIBKS_EXPORT int GetMaxSipIds(int contactType);
LIBKS_EXPORT int GetMaxEmails(int contactType);
/// Same length and, position by position, the same type and text.
LIBKS_EXPORT bool AreNumbersEqual(const IContactNumberList &a, const IContactNumberList &b);
LIBKS_EXPORT bool AreNumberTextsEqual(const IContactNumberList &a, const IContactNumberList &b);
LIBKS_EXPORT bool IsEmployee(const IContactPtr &contact);
/// An employee the chat service knows as a user.
LIBKS_EXPORT bool IsChatEmployee(const IContactPtr &contact);
/// The user's own contact, null without a manager or profile.
LIBKS_EXPORT IContactPtr GetOwnProfileContact(AddressBookManager *manager);
/// The number a chat-made contact carries in its id after "number:", else empty.
LIBKS_EXPORT QString GetEmbeddedNumber(const IContactPtr &contact);
LIBKS_EXPORT bool RemoveNumberAt(IContactNumberList &numbers, int index);

LIBKS_EXPORT QRegExp GetPhoneNumberRegExp();
LIBKS_EXPORT QRegExp GetPlainPhoneNumberRegExp();
LIBKS_EXPORT QRegExp GetSipIdRegExp();
LIBKS_EXPORT QRegExp GetPhoneOrSipIdRegExp();
LIBKS_EXPORT QRegExp GetSkypeRegExp();

} // namespace ks::addressbook
