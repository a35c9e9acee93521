/*
 * Turns a mask list into one regular expression per mask, which Matches tries in order until one
 * fits.
 */
#include "filemasks.h"

namespace ks::archiver::detail {

FileMasks::FileMasks(const QString &masks)
{
    const QStringList patterns = masks.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pattern : patterns) {
        const QString trimmed = pattern.trimmed();
        // A part of blanks gets past SkipEmptyParts and is dropped here: "*.log; ;" leaves one
        // expression.
        if (trimmed.isEmpty())
            continue;
        m_expressions.append(
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(trimmed),
                QRegularExpression::CaseInsensitiveOption));
    }
}

bool FileMasks::Matches(const QString &name) const
{
    // With no expressions the loop falls through, so an empty list matches no name.
    for (const QRegularExpression &expression : m_expressions) {
        if (expression.match(name).hasMatch())
            return true;
    }
    return false;
}

} // namespace ks::archiver::detail
