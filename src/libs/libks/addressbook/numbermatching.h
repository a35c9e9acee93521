#pragma once

#include <QtCore/QMap>

#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::addressbook {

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
LIBKS_EXPORT IContactNumberList GetContactNumbersOfKind(const IContactPtr &contact, int kind);
LIBKS_EXPORT IContactNumberList FindContactNumbers(
    const IContactPtr &contact, const contact::IAddressBookContactContextPtr &context);
/// The first contact, in list order, that holds each context's number.
LIBKS_EXPORT QMap<contact::IAddressBookContactContextPtr, IContactPtr> MatchContexts(
    const ContextList &contexts, const IContactList &contacts);
/// Every contact that holds each context's number, each once, in list order.
LIBKS_EXPORT QMap<contact::IAddressBookContactContextPtr, IContactList> MatchContextsAll(
    const ContextList &contexts, const IContactList &contacts);
/// One contact per context: the only contact that holds the number as an extra number, else
/// the first in list order that holds it as an ordinary one.
LIBKS_EXPORT QMap<contact::IAddressBookContactContextPtr, IContactPtr> MatchHistoryContacts(
    const ContextList &contexts, const IContactList &contacts);
LIBKS_EXPORT IContactPtr MatchContext(
    const contact::IAddressBookContactContextPtr &context, const IContactList &contacts);

/// The 32-character key the earlier-version store of the user is enciphered with.
LIBKS_EXPORT QString MakeStoreKey(const QString &user);

} // namespace ks::addressbook
