#pragma once

#include <QtCore/QMap>

#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::login {
class Login;
}

namespace ks::addressbook {

class AddressBookManager;

/// Values of the number kind of a text, a contact number or a context.
enum NumberKind {
    ServiceSip = 0,
    Phone = 1,
    Sip = 2,
    Skype = 3,
};

using ContextList = QList<contact::IAddressBookContactContextPtr>;

/// Splits a SIP address, phone number or Skype name into its user and domain.
LIBKS_EXPORT void ParseSipAddress(const QString &text, QString &user, QString &domain);
LIBKS_EXPORT int DetectNumberKind(const QString &user, const QString &domain);
/// The digits before the post-dial part, and the post-dial part after the first ','.
LIBKS_EXPORT void SplitPhoneNumber(const QString &text, QString &digits, QString &postDial);
/// Canonical text: a phone number as its digits (and post-dial part), an address as
/// user@domain with the domain lower-cased.
LIBKS_EXPORT QString FormatNumber(const QString &user, const QString &domain);
/// The form two texts are compared in: a phone number without its post-dial part.
LIBKS_EXPORT QString NormalizeNumber(const QString &text);
LIBKS_EXPORT int NumberKindToNumberType(int kind);
LIBKS_EXPORT bool IsPhoneNumber(const QString &text);
LIBKS_EXPORT bool IsSipAddress(const QString &text);
LIBKS_EXPORT bool IsExternalSipAddress(const QString &text);
/// A phone number of fewer than six digits: an extension of the company.
LIBKS_EXPORT bool IsInternalNumber(const QString &text);
LIBKS_EXPORT bool IsExternalNumber(const QString &text);
LIBKS_EXPORT bool IsExternalNumber(const IContactNumberPtr &number);
LIBKS_EXPORT bool HasExternalNumber(const IContactPtr &contact);
/// The SIP-domain kind of an address (1 phone, 2 foreign SIP) as its user part is read.
LIBKS_EXPORT bool IsPhoneNumberKind(const QString &address);
LIBKS_EXPORT bool IsForeignSipKind(const QString &address);

/// Two numbers are the same exactly when their keys are equal.
LIBKS_EXPORT QString GetContextMatchKey(const contact::IAddressBookContactContextPtr &context);
LIBKS_EXPORT QString GetNumberMatchKey(const IContactNumberPtr &number);
LIBKS_EXPORT bool IsSameNumber(
    const contact::IAddressBookContactContextPtr &context, const IContactNumberPtr &number);
/// The contact's phone numbers, SIP ids, line numbers and user address of that kind; line
/// numbers only with includeLines.
LIBKS_EXPORT IContactNumberList GetContactNumbersOfKind(
    const IContactPtr &contact, int kind, bool includeLines = false);
LIBKS_EXPORT IContactNumberList FindContactNumbers(const IContactPtr &contact,
    const contact::IAddressBookContactContextPtr &context, bool includeLines = false);
/// One contact per context: the only contact that has the phone number as a line, else the
/// first in list order that holds it as an ordinary number.
LIBKS_EXPORT QMap<contact::IAddressBookContactContextPtr, IContactPtr> MatchContexts(
    const ContextList &contexts, const IContactList &contacts);
/// Every contact that holds each context's number (lines too), each once, in list order.
LIBKS_EXPORT QMap<contact::IAddressBookContactContextPtr, IContactList> MatchContextsAll(
    const ContextList &contexts, const IContactList &contacts);
/// As MatchContexts, with the lines of every kind of number, not only of phone numbers.
LIBKS_EXPORT QMap<contact::IAddressBookContactContextPtr, IContactPtr> MatchHistoryContacts(
    const ContextList &contexts, const IContactList &contacts);
LIBKS_EXPORT IContactPtr MatchContext(
    const contact::IAddressBookContactContextPtr &context, const IContactList &contacts);

/// The contacts of each number as the user sees them: the matched contact, the user's own
/// profile, or a new unsaved contact holding just that number. Empty without a manager.
LIBKS_EXPORT IContactList FindContactsByNumber(
    const QStringList &numbers, AddressBookManager *manager);

/// A fax or SMS can go to the number: an outside phone number, the user's right to send
/// faxes and the chat profile's SMS feature.
LIBKS_EXPORT bool IsSmsAvailable(const QString &text, const ks::login::Login *login);

namespace contact {
/// The context's contact has an outside phone number, or else its own number is one.
LIBKS_EXPORT bool IsExternalContext(const IAddressBookContactContextPtr &context);
/// A chat can be started with the context: a phone or SIP number, or a service address whose
/// contact has an internal number.
LIBKS_EXPORT bool HasChatId(const IAddressBookContactContextPtr &context);
} // namespace contact

/// The 32-character key the earlier-version store of the user is enciphered with.
LIBKS_EXPORT QString MakeStoreKey(const QString &user);

} // namespace ks::addressbook
