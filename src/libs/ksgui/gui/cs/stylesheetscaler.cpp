/*
 * Scales style-sheet sizes by finding each one with a regular expression and rewriting its number
 * in place in a copy of the sheet.
 */
#include "ksgui/gui/cs/stylesheetscaler.h"

#include <limits>

#include <QtCore/QRegularExpression>

namespace common::gui::cs {

namespace {

const QString kNumber = QStringLiteral("[-+]?(\\d*\\.?\\d+|\\d+\\.?\\d*)");

double RoundHalfAwayFromZero(double value)
{
    const double shifted = value >= 0.0 ? value + 0.5 : value - 0.5;
    // Sizes beyond a 32-bit integer are nonsense; keep them finite rather than overflow.
    return static_cast<qint32>(qBound<double>(
        std::numeric_limits<qint32>::min(), shifted, std::numeric_limits<qint32>::max()));
}

} // namespace

QString StyleSheetScaler::Scale(const QString &styleSheet, double scale)
{
    static const QRegularExpression size(QStringLiteral("(\\s|:)") + kNumber +
            QStringLiteral("\\s*(em|ex|px|pt|mm|cm|pt|pc|in)(\\s|;)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(kNumber);

    QString result = styleSheet;
    qsizetype from = 0;
    // With scale 1.5, "margin: 1px 2px;" becomes "margin: 2px 3px;": 1.5 rounds to 2, and the
    // search resumes at the blank before "2px". A number written with a point is not rounded, so
    // 1.5px becomes 2.25px. Matching runs on the edited text, hence the resume position is
    // corrected by the change in length.
    forever {
        const QRegularExpressionMatch match = size.match(result, from);
        if (!match.hasMatch())
            break;
        const QString matched = match.captured(0);
        const QRegularExpressionMatch found = number.match(matched);
        double value = found.captured(0).toDouble() * scale;
        if (!matched.contains(QLatin1Char('.')))
            value = RoundHalfAwayFromZero(value);
        const QString replacement = QString::number(value, 'g', 6);

        const qsizetype numberStart = match.capturedStart(0) + found.capturedStart(0);
        result.replace(numberStart, found.capturedLength(0), replacement);
        // The separator that ended this size may start the next one ("1px 2px").
        from = match.capturedEnd(0) - 1 + (replacement.size() - found.capturedLength(0));
    }
    return result;
}

} // namespace common::gui::cs
