#pragma once

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include "models/numbers/basephonenumber.h"
#include "models/numbers/numberformat.h"
#include "models/numbers/sipnumber.h"

/// Exactly one of a telephone, fixed-mobile or SIP number, or nothing; how free text, stored
/// values and model values become a number the interface dials or lists.
class AnyNumber
{
public:
    enum Type : qint32 { None = 0, Phone = 1, Sip = 2, Fmc = 3 };

    AnyNumber() = default;
    AnyNumber(const PhoneNumber &number);
    AnyNumber(const SipNumber &number);
    AnyNumber(const FmcNumber &number);
    /// Free text: a "tel:", "sip:" or "fmc:" prefix keeps its kind even when invalid; text
    /// without one is a SIP identifier when valid as one, else a phone number when valid as
    /// one, else nothing.
    explicit AnyNumber(const QString &text);
    /// A stored scheme ("tel", "sip", "fmc", exactly) and value; another scheme gives nothing.
    AnyNumber(const QString &scheme, const QString &value);
    /// Text is parsed; a held number is taken; anything else gives nothing.
    explicit AnyNumber(const QVariant &value);

    Type type() const { return m_type; }
    QVariant value() const { return m_value; }
    bool isValid() const { return m_type != None && m_valid; }
    QString toString(NumberFormat format) const;

    bool operator==(const AnyNumber &other) const;
    bool operator!=(const AnyNumber &other) const { return !(*this == other); }
    /// Orders by kind, then by the bare number.
    bool operator<(const AnyNumber &other) const;

    /// Registers the meta types with their comparisons and debug output; once per process.
    static void registerMetaTypes();

private:
    Type m_type = None;
    QVariant m_value;
    bool m_valid = false;
};

/// A list of numbers, as pages hand them over.
class AnyNumberList : public QList<AnyNumber>
{
public:
    using QList<AnyNumber>::QList;
    AnyNumberList() = default;
    AnyNumberList(const QList<AnyNumber> &list)
        : QList<AnyNumber>(list)
    {
    }
    /// Every element converted, invalid ones included, in order.
    explicit AnyNumberList(const QVariantList &list);
};

QDebug operator<<(QDebug debug, const AnyNumber &number);
QDebug operator<<(QDebug debug, const AnyNumberList &list);

Q_DECLARE_METATYPE(AnyNumber)
Q_DECLARE_METATYPE(AnyNumberList)
