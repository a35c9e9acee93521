#pragma once

#include <QtCore/QString>
#include <QtCore5Compat/QRegExp>

#include "common/kscommon_export.h"

namespace tools::sip {

/// Expressions for SIP passwords (Latin and Cyrillic letters, digits, punctuation).
class KSCOMMON_EXPORT Password
{
public:
    static QRegExp PasswordSymbolRegExp();
    /// True for 8 to 20 password characters.
    static bool IsGood(const QString &password);
};

} // namespace tools::sip
