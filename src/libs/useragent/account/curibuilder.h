#pragma once

#include <QtCore/QString>

#include "useragent/kuaexport.h"

namespace KUA {

/// Turns a dial target into the SIP URI the stack is given. The user part is
/// percent-encoded; a target with "?" (URI headers), a control character, a host the
/// URI cannot carry or no user is refused with an empty text, so nothing but a plain
/// SIP URI ever reaches the stack.
class KUA_EXPORT CUriBuilder
{
public:
    /// domain: where a target without "@" goes (the account's domain, else its registrar).
    static QString Build(const QString &number, const QString &domain);
    /// The user part with every character outside the SIP user alphabet escaped.
    static QString EncodeUser(const QString &user);
    static bool IsValidHost(const QString &host);
};

} // namespace KUA
