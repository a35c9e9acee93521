/*
 * Repairs the text first and only then lets the base class judge it, so validate may change the
 * caller's input.
 */
#include "common/tools/insertionfixupvalidator.h"

namespace tools {

CInsertionFixupValidator::CInsertionFixupValidator(QObject *parent)
    : QRegExpValidator(parent)
{
}

CInsertionFixupValidator::CInsertionFixupValidator(const QRegExp &rx, QObject *parent)
    : QRegExpValidator(rx, parent)
{
}

void CInsertionFixupValidator::fixup(QString &input) const
{
    QRegExp &rx = expression();
    // An invalid expression has no meaningful matched length: leave the text as it is.
    if (!rx.isValid())
        return;
    // After a failed match the matched length tells where matching broke off: with \d{3}, "1a2"
    // gives 1, the "a" is removed, and "12" then matches to its end as a partial match.
    while (!input.isEmpty()) {
        rx.exactMatch(input);
        const int matched = rx.matchedLength();
        if (matched < 0 || matched >= input.size())
            return;
        input.remove(matched, 1);
    }
}

QValidator::State CInsertionFixupValidator::validate(QString &input, int &pos) const
{
    fixup(input);
    return QRegExpValidator::validate(input, pos);
}

} // namespace tools
