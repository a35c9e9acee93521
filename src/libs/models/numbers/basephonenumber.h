#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include "models/numbers/numberformat.h"

/// A telephone or fixed-mobile number: a scheme and the digits. Plain copyable value.
struct BasePhoneNumber
{
    QString scheme;
    /// Digits only, or empty for a text that is no number.
    QString number;
    /// 6 to 16 digits.
    bool valid = false;

    explicit BasePhoneNumber(const QString &scheme);
    BasePhoneNumber(const QString &scheme, const QString &text);

    bool isValid() const { return valid; }
    QString toString(NumberFormat format) const;
    /// Whether the number holds what the user typed so far (an "8" prefix reads as "7").
    bool matches(const QString &query) const;

    /// Digits of a number typed with spaces, dashes, brackets and plus signs; empty for
    /// anything else. 8XXXXXXXXXX becomes 7XXXXXXXXXX; a leading 810 of 14+ digits goes.
    static QString normalize(const QString &text);
    /// "+7 900 123-45-67" for an 11-digit number beginning with 7; others unchanged.
    static QString prettify(const QString &number);

    bool operator==(const BasePhoneNumber &other) const;
    bool operator!=(const BasePhoneNumber &other) const { return !(*this == other); }
    bool operator<(const BasePhoneNumber &other) const;
};

/// A telephone number (scheme "tel").
struct PhoneNumber : BasePhoneNumber
{
    PhoneNumber()
        : BasePhoneNumber(QStringLiteral("tel"))
    {
    }
    PhoneNumber(const QString &scheme, const QString &text)
        : BasePhoneNumber(scheme, text)
    {
    }
};

/// A fixed-mobile-convergence number (scheme "fmc").
struct FmcNumber : BasePhoneNumber
{
    FmcNumber()
        : BasePhoneNumber(QStringLiteral("fmc"))
    {
    }
    FmcNumber(const QString &scheme, const QString &text)
        : BasePhoneNumber(scheme, text)
    {
    }
};

Q_DECLARE_METATYPE(PhoneNumber)
Q_DECLARE_METATYPE(FmcNumber)
