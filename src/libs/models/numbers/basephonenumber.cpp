/*
 * Reduces typed phone text to bare digits, then formats, searches and compares those digits. Both
 * the constructor and matches go through normalize, so a stored number and a query have the same
 * form before they meet. One character outside the accepted set empties the whole result; the
 * digits around it are not salvaged.
 */
#include "models/numbers/basephonenumber.h"

#include <QtCore/QRegularExpression>

namespace {

// A typed number, ^((tel|fmc):?)?[\d \-+_()]+$ read by hand: the number lists read every
// stored number on each load. As with that expression's "$", one final newline may follow.
bool IsTyped(QStringView text)
{
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.startsWith(u"tel") || text.startsWith(u"fmc")) {
        text = text.mid(3);
        if (text.startsWith(u':'))
            text = text.mid(1);
    }
    // A bare "tel:" ends here, as nothing follows the prefix.
    if (text.isEmpty())
        return false;
    // The explicit range takes ASCII digits only; QChar::isDigit would let in digits of other
    // scripts.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'+' || u == u'_' ||
                u == u'(' || u == u')'))
            return false;
    }
    return true;
}

const QRegularExpression &Russian()
{
    static const QRegularExpression re(QStringLiteral("^7(\\d{3})(\\d{3})(\\d{2})(\\d{2})$"));
    return re;
}

} // namespace

BasePhoneNumber::BasePhoneNumber(const QString &scheme)
    : scheme(scheme)
{
}

// valid is computed from number, so number must stay declared before it in the struct.
BasePhoneNumber::BasePhoneNumber(const QString &scheme, const QString &text)
    : scheme(scheme)
    , number(normalize(text))
    // Digits only: 6 to 16 of them.
    , valid(number.size() >= 6 && number.size() <= 16)
{
}

QString BasePhoneNumber::normalize(const QString &text)
{
    if (!IsTyped(text))
        return {};
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    // "89001234567" has 11 digits and becomes "79001234567"; "81079001234567" has 14 and loses
    // "810", giving the same number. Other lengths keep their leading digits.
    if (digits.size() == 11 && digits.startsWith(QLatin1Char('8')))
        digits[0] = QLatin1Char('7');
    else if (digits.size() >= 14 && digits.startsWith(QLatin1String("810")))
        digits.remove(0, 3);
    return digits;
}

QString BasePhoneNumber::prettify(const QString &number)
{
    const QRegularExpressionMatch match = Russian().match(number);
    if (!match.hasMatch())
        return number;
    return QStringLiteral("+7 %1 %2-%3-%4")
        .arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4));
}

QString BasePhoneNumber::toString(NumberFormat format) const
{
    const bool fmc = scheme == QLatin1String("fmc");
    switch (format) {
    case NumberFormat::Uri:
        return fmc ? QStringLiteral("fmc:") + number : scheme + QLatin1Char(':') + number;
    case NumberFormat::Dial:
        return fmc ? QStringLiteral("fmc:") + number : number;
    case NumberFormat::Display:
        return prettify(number);
    case NumberFormat::Raw:
        return number;
    }
    return {};
}

bool BasePhoneNumber::matches(const QString &query) const
{
    const QString wanted = normalize(query);
    // A query without digits, such as "abc", finds only numbers that are empty themselves, not the
    // whole list.
    if (wanted.isEmpty())
        return number.isEmpty();
    if (number.contains(wanted))
        return true;
    // An unfinished "8900" is too short for normalize to rewrite, so it is tried again as "7900",
    // which finds "79001234567".
    return wanted.startsWith(QLatin1Char('8')) && number.contains(QLatin1Char('7') + wanted.mid(1));
}

bool BasePhoneNumber::operator==(const BasePhoneNumber &other) const
{
    return scheme == other.scheme && number == other.number && valid == other.valid;
}

bool BasePhoneNumber::operator<(const BasePhoneNumber &other) const
{
    const int schemes = QString::compare(scheme, other.scheme);
    if (schemes > 0)
        return false;
    return QString::compare(number, other.number) < 0;
}
