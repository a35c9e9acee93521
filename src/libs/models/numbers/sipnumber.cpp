/*
 * Reduces text to user and host once, at construction, and has SipId::Check judge that reduced
 * form, not the input; toString then only adds the scheme or leaves it out.
 */
#include "models/numbers/sipnumber.h"

#include <QtCore/QRegularExpression>

#include "common/tools/sipid.h"

SipNumber::SipNumber(const QString &text)
    : uri(normalize(text))
    , valid(tools::sip::SipId::Check(uri) == tools::sip::SipId::NoError)
{
}

QString SipNumber::normalize(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral("^(sip:)?(.+)\\@(.+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(QStringLiteral("[\\s]"));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch())
        return {};
    // Only the user part loses its blanks, the host stays as captured: "SIP:al ice@host" gives
    // "alice@host".
    QString user = match.captured(2);
    user.remove(blanks);
    return user + QLatin1Char('@') + match.captured(3);
}

QString SipNumber::toString(NumberFormat format) const
{
    switch (format) {
    case NumberFormat::Uri:
    case NumberFormat::Dial:
        return QStringLiteral("sip:") + uri;
    case NumberFormat::Display:
    case NumberFormat::Raw:
        return uri;
    }
    return {};
}
