#include "models/smslists/smslisthelpers.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace Models {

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

namespace {

// The digits of `typed` into `out`, reusing its buffer when no other string shares it.
void smsCleanInto(QStringView typed, QString &out)
{
    out.resize(typed.size());
    QChar *next = out.data();
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            *next++ = c;
    }
    out.resize(next - out.constData());
    if (out.size() == 11 && out.front() == QLatin1Char('8'))
        out[0] = QLatin1Char('7');
    else if (out.size() >= 14 && out.startsWith(QLatin1String("810")))
        out.remove(0, 3);
}

} // namespace

QString smsCleanNumber(QStringView typed)
{
    QString digits;
    smsCleanInto(typed, digits);
    return digits;
}

QStringList smsNormaliseNumbers(const QStringList &typed)
{
    // De-duplicating before validation and keeping the first valid ones is the same as
    // stopping at the hundredth valid number, so long pasted lists cost only their head.
    // One buffer takes each cleaned number: only a number not seen before is kept as a copy.
    QStringList kept;
    QSet<QString> seen;
    QString cleaned;
    for (const QString &number : typed) {
        smsCleanInto(number, cleaned);
        if (seen.contains(cleaned))
            continue;
        seen.insert(cleaned);
        if (!smsValidNumber(cleaned))
            continue;
        kept.append(cleaned);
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
