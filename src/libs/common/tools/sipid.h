#pragma once

#include <QtCore/QString>
#include <QtCore5Compat/QRegExp>

#include "common/kscommon_export.h"

namespace tools::sip {

/// What SIP identifiers, SIP URIs, Skype identifiers and dialable numbers look like.
/// Every expression is a case-insensitive QRegExp; cached ones are handed out as copies,
/// so any operation may run on any thread.
class KSCOMMON_EXPORT SipId
{
public:
    enum Error {
        NoError = 0,
        FormatError = 1,
        SymbolError = 2,
        LengthError = 3,
    };

    /// The provider's SIP domain label inside FormatRegExp and KavroSipIDRegExp.
    static QString ProviderDomainLabel();
    /// The provider's SIP domain and its external (gateway) domain, lower case.
    static QString ProviderDomain();
    static QString ProviderExternalDomain();
    /// The Skype messenger's domain and its first label.
    static QString SkypeDomain();
    static QString SkypeName();

    static QRegExp AllSymbolRegExp();
    static QRegExp SymbolRegExp();
    static QRegExp FormatRegExp();
    static QRegExp KavroSipIDRegExp();
    static QRegExp IDRegExp();
    static QRegExp IDWithoutPortRegExp();
    static QRegExp URIRegExp();
    static QRegExp SIPUserRegExp();
    static QRegExp SkypeIDRegExp();
    static QRegExp SkypeURIRegExp();
    static QRegExp PhoneNumberRegExp();
    static QRegExp NumericNumberRegExp();
    static QRegExp NumericSipRegExp();
    /// Body of AllSymbolRegExp's character class, for callers building their own expressions.
    static QString AllSymbols();

    static Error Check(const QString &id);
    static bool IsValid(const QString &id);

    /// Splits a call target; false when nothing matched (the user is then the trimmed text).
    static bool ParseURIEx(const QString &uri, QString &user, QString &host, QString &name,
        QString &suffix, QString &port);
    /// As above, with ":port" appended to the host when there is a port.
    static bool ParseURIEx(
        const QString &uri, QString &user, QString &host, QString &name, QString &suffix);
    static bool ParseURI(const QString &uri, QString &user, QString &host, QString &name);
};

} // namespace tools::sip
