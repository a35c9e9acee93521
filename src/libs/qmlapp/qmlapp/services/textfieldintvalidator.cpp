#include "qmlapp/services/textfieldintvalidator.h"

namespace QmlApp {

TextFieldIntValidator::TextFieldIntValidator(QObject *parent)
    : QIntValidator(parent)
{
}

void TextFieldIntValidator::setEmptyAllowed(bool allowed)
{
    if (m_emptyAllowed == allowed)
        return;
    m_emptyAllowed = allowed;
    emit emptyAllowedChanged();
}

void TextFieldIntValidator::setSpaceAllowed(bool allowed)
{
    if (m_spaceAllowed == allowed)
        return;
    m_spaceAllowed = allowed;
    emit spaceAllowedChanged();
}

QValidator::State TextFieldIntValidator::validate(QString &input, int &) const
{
    if (!m_spaceAllowed && input.contains(QLatin1Char(' ')))
        return Invalid;
    if (input.isEmpty())
        return m_emptyAllowed ? Acceptable : Intermediate;
    bool ok = false;
    const int value = locale().toInt(input, &ok);
    if (ok && value >= bottom() && value <= top())
        return Acceptable;
    return IsBeginningOfInRange(input) ? Intermediate : Invalid;
}

bool TextFieldIntValidator::IsBeginningOfInRange(const QString &input) const
{
    // Only plain digits with an optional minus can grow by typing more digits.
    const bool negative = input.startsWith(QLatin1Char('-'));
    const QString digits = negative ? input.mid(1) : input;
    if (digits.isEmpty())
        return negative && bottom() < 0;
    for (const QChar c : digits)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    // A leading zero starts no other number.
    if (digits.size() > 10 || digits.startsWith(QLatin1Char('0')))
        return false;
    const qint64 magnitude = digits.toLongLong();
    const qint64 low = bottom();
    const qint64 high = top();
    // Typing k more digits gives magnitudes in [m * 10^k, m * 10^k + 10^k - 1].
    for (qint64 scale = 10; scale <= 10'000'000'000LL; scale *= 10) {
        const qint64 from = magnitude * scale;
        const qint64 to = from + scale - 1;
        const qint64 lo = negative ? -to : from;
        const qint64 hi = negative ? -from : to;
        if (hi >= low && lo <= high)
            return true;
        if (from > 10'000'000'000LL)
            break;
    }
    return false;
}

} // namespace QmlApp
