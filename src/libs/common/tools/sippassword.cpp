/*
 * Builds both password expressions from one character class; only the repeat count differs, so
 * empty text passes PasswordSymbolRegExp but not IsGood.
 */
#include "common/tools/sippassword.h"

namespace tools::sip {

namespace {

// Lower-case ranges suffice, as both expressions ignore case.
const QString kPasswordClass = QStringLiteral(u"[-a-zа-я0-9!@#$%^&*()_+=;:,./?\\\\|`~\\[\\]{}]");

} // namespace

QRegExp Password::PasswordSymbolRegExp()
{
    return QRegExp(
        QStringLiteral("^(") + kPasswordClass + QStringLiteral("*)$"), Qt::CaseInsensitive);
}

bool Password::IsGood(const QString &password)
{
    QRegExp rx(
        QStringLiteral("^(") + kPasswordClass + QStringLiteral("{8,20})$"), Qt::CaseInsensitive);
    return rx.exactMatch(password);
}

} // namespace tools::sip
