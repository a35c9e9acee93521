/*
 * Turns free text, stored scheme and value pairs and QVariants into one tagged number, and turns
 * that back into text. The converting constructors only pick a kind and then assign from one of
 * the three typed constructors, which set the kind, the held number and its validity together.
 * When no branch matches, the member defaults stay, so the result is of kind None. Output and
 * ordering look at the kind first, because it tells which type to take out of the QVariant.
 */
#include "models/numbers/anynumber.h"

AnyNumber::AnyNumber(const PhoneNumber &number)
    : m_type(Phone)
    , m_value(QVariant::fromValue(number))
    , m_valid(number.isValid())
{
}

AnyNumber::AnyNumber(const SipNumber &number)
    : m_type(Sip)
    , m_value(QVariant::fromValue(number))
    , m_valid(number.isValid())
{
}

AnyNumber::AnyNumber(const FmcNumber &number)
    : m_type(Fmc)
    , m_value(QVariant::fromValue(number))
    , m_valid(number.isValid())
{
}

AnyNumber::AnyNumber(const QString &text)
{
    // These prefix tests are case-sensitive. "SIP:alice@host" passes all three and reaches the
    // SipNumber attempt, which accepts the scheme in any case. "tel:12" stays of kind Phone though
    // two digits are too few to be valid.
    if (text.startsWith(QLatin1String("tel:"))) {
        *this = AnyNumber(PhoneNumber(QStringLiteral("tel"), text.mid(4)));
    } else if (text.startsWith(QLatin1String("sip:"))) {
        *this = AnyNumber(SipNumber(text.mid(4)));
    } else if (text.startsWith(QLatin1String("fmc:"))) {
        *this = AnyNumber(FmcNumber(QStringLiteral("fmc"), text.mid(4)));
    } else if (const SipNumber sip(text); sip.isValid()) {
        *this = AnyNumber(sip);
    } else if (const PhoneNumber phone(QStringLiteral("tel"), text); phone.isValid()) {
        *this = AnyNumber(phone);
    }
}

AnyNumber::AnyNumber(const QString &scheme, const QString &value)
{
    if (scheme == QLatin1String("tel"))
        *this = AnyNumber(PhoneNumber(scheme, value));
    else if (scheme == QLatin1String("sip"))
        *this = AnyNumber(SipNumber(value));
    else if (scheme == QLatin1String("fmc"))
        *this = AnyNumber(FmcNumber(scheme, value));
}

AnyNumber::AnyNumber(const QVariant &value)
{
    // Text comes first so that it is parsed. A held number is copied instead, which keeps the
    // scheme and validity it already has.
    if (value.typeId() == QMetaType::QString)
        *this = AnyNumber(value.toString());
    else if (value.canConvert<AnyNumber>())
        *this = value.value<AnyNumber>();
    else if (value.canConvert<PhoneNumber>())
        *this = AnyNumber(value.value<PhoneNumber>());
    else if (value.canConvert<SipNumber>())
        *this = AnyNumber(value.value<SipNumber>());
    else if (value.canConvert<FmcNumber>())
        *this = AnyNumber(value.value<FmcNumber>());
}

QString AnyNumber::toString(NumberFormat format) const
{
    switch (m_type) {
    case Phone:
        return m_value.value<PhoneNumber>().toString(format);
    case Sip:
        return m_value.value<SipNumber>().toString(format);
    case Fmc:
        return m_value.value<FmcNumber>().toString(format);
    case None:
        break;
    }
    return {};
}

bool AnyNumber::operator==(const AnyNumber &other) const
{
    // QVariant compares the held values with their own operator==, so the scheme of a phone number
    // counts too.
    return m_valid == other.m_valid && m_type == other.m_type && m_value == other.m_value;
}

bool AnyNumber::operator<(const AnyNumber &other) const
{
    // The held values give no text through QVariant, so the kind and the bare number order
    // them; a strict weak order that puts equal numbers together.
    if (m_type != other.m_type)
        return m_type < other.m_type;
    // This is text order, not numeric order: "74951234567" comes before "9001234".
    return toString(NumberFormat::Raw) < other.toString(NumberFormat::Raw);
}

void AnyNumber::registerMetaTypes()
{
    // The names let queued connections and lookups by name find these types.
    qRegisterMetaType<AnyNumber>("AnyNumber");
    qRegisterMetaType<PhoneNumber>("PhoneNumber");
    qRegisterMetaType<FmcNumber>("FmcNumber");
    qRegisterMetaType<SipNumber>("SipNumber");
    qRegisterMetaType<AnyNumberList>("AnyNumberList");
}

AnyNumberList::AnyNumberList(const QVariantList &list)
{
    reserve(list.size());
    for (const QVariant &element : list)
        append(AnyNumber(element));
}

QDebug operator<<(QDebug debug, const AnyNumber &number)
{
    // nospace() changes the caller's stream; the saver puts its spacing back on return.
    const QDebugStateSaver saver(debug);
    debug.nospace() << "AnyNumber (" << int(number.type()) << ", "
                    << number.toString(NumberFormat::Raw) << ")";
    return debug;
}

QDebug operator<<(QDebug debug, const AnyNumberList &list)
{
    const QDebugStateSaver saver(debug);
    QStringList texts;
    for (const AnyNumber &number : list)
        texts.append(number.toString(NumberFormat::Raw));
    debug.nospace() << "AnyNumberList {" << texts << "}";
    return debug;
}
