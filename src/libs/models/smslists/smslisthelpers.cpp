#include "models/smslists/smslisthelpers.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace Models {

QString smsCleanNumber(QStringView typed)
{
    QString digits;
    digits.reserve(typed.size());
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.size() == 11 && digits.front() == QLatin1Char('8'))
        digits[0] = QLatin1Char('7');
    else if (digits.size() >= 14 && digits.startsWith(QLatin1String("810")))
        digits.remove(0, 3);
    return digits;
}

bool smsValidNumber(const QString &cleaned)
{
    return cleaned.size() >= 6 && cleaned.size() <= 16;
}

QString smsFormatNumber(const QString &number)
{
    const QString digits = smsCleanNumber(number);
    if (digits.size() != 11 || digits.front() != QLatin1Char('7'))
        return number;
    return QStringLiteral("+7 %1 %2-%3-%4")
        .arg(digits.mid(1, 3), digits.mid(4, 3), digits.mid(7, 2), digits.mid(9, 2));
}

QStringList smsNormaliseNumbers(const QStringList &typed)
{
    // De-duplicating before validation and keeping the first valid ones is the same as
    // stopping at the hundredth valid number, so long pasted lists cost only their head.
    QStringList kept;
    QSet<QString> seen;
    seen.reserve(qMin<qsizetype>(typed.size(), 4 * SmsListMaxNumbers));
    for (const QString &number : typed) {
        QString cleaned = smsCleanNumber(number);
        if (seen.contains(cleaned))
            continue;
        seen.insert(cleaned);
        if (!smsValidNumber(cleaned))
            continue;
        kept.append(std::move(cleaned));
        if (kept.size() == SmsListMaxNumbers)
            break;
    }
    return kept;
}

QString smsLocalId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace Models
