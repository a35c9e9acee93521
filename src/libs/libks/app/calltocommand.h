#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include "libks/libks_export.h"

namespace ks::app {

/// What a call target asks for.
struct LIBKS_EXPORT CallToAction
{
    enum Kind {
        Call,
        Sms,
        Fax,
        /// A link of the product's own scheme: single sign-on and its redirect.
        ProductLink,
        /// No number is left once the characters a number cannot hold are removed.
        InvalidNumber,
        UnknownScheme,
    };

    Kind kind = UnknownScheme;
    /// The number fixed up (for a "skype" target, with "skype:" in front).
    QString number;
    QUrl url;
    QString scheme;
    /// Product links: the host, and the path without "/".
    QString host;
    QString productId;
};

/// The single-instance command that carries a call target ("callto:'<target>'") and the
/// parsing of the target: tel, sip, callto, skype, sms, fax and the product's links.
class LIBKS_EXPORT CallToCommand
{
public:
    static QString Make(const QString &target);
    /// Whether the text is a command (case ignored); the target goes to *target.
    static bool Match(const QString &text, QString *target = nullptr);
    static CallToAction Parse(const QString &target);
    /// Removes, one at a time from where matching stops, the characters that keep the text
    /// from being a phone number or a SIP identifier.
    static QString FixNumber(const QString &number);
    /// The text with the values of sign-on codes and states masked, for the log.
    static QString ForLog(const QString &text);
};

} // namespace ks::app
