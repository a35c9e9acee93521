/*
 * Filters the digits out of either text type through one template, then adjusts the prefix
 * according to the digit count.
 */
#include "common/tools/phonedigits.h"

namespace tools::phone {

namespace {

constexpr char16_t PhoneDigitUnit(QChar c)
{
    return c.unicode();
}

constexpr char16_t PhoneDigitUnit(char c)
{
    return char16_t(uchar(c));
}

template<class Text>
QString CleanDigitsOf(Text phoneNumber)
{
    // Only ASCII digits count, as "[^\d]" without Unicode properties would keep.
    QString digits(phoneNumber.size(), Qt::Uninitialized);
    // The buffer has room for every character being a digit and is cut to the real count
    // afterwards.
    char16_t *out = reinterpret_cast<char16_t *>(digits.data());
    char16_t *next = out;
    for (const auto c : phoneNumber) {
        const char16_t u = PhoneDigitUnit(c);
        if (u >= u'0' && u <= u'9')
            *next++ = u;
    }
    const qsizetype count = next - out;
    digits.truncate(count);
    // "8 (900) 000-00-00" has 11 digits and becomes 79000000000. The 810 prefix goes only from 14
    // digits up, so numbers of 12 or 13 digits stay as they are.
    if (count == 11 && out[0] == u'8')
        digits[0] = QLatin1Char('7');
    else if (count >= 14 && out[0] == u'8' && out[1] == u'1' && out[2] == u'0')
        digits.remove(0, 3);
    return digits;
}

} // namespace

QString CleanDigits(QStringView phoneNumber)
{
    return CleanDigitsOf(phoneNumber);
}

QString CleanDigits(QLatin1StringView phoneNumber)
{
    return CleanDigitsOf(phoneNumber);
}

} // namespace tools::phone
