/*
 * Validates typed call targets with one combined pattern and searches texts for e-mail addresses.
 */
#include "qmlapp/services/phoneorsipvalidator.h"

#include "common/tools/sipid.h"

namespace QmlApp {

PhoneOrSipValidator::PhoneOrSipValidator(QObject *parent)
    : QRegularExpressionValidator(parent)
{
    const QString phone = QStringLiteral("\\+?[0-9\\-\u2014\u2013() ,]+");
    const QString sip = tools::sip::SipId::IDWithoutPortRegExp().pattern();
    // The validator anchors the pattern itself, so the phone part carries no anchors. One arg()
    // call fills both markers in a single pass, so a percent sign in either text stays literal.
    setRegularExpression(QRegularExpression(
        QStringLiteral("((%1)|(%2))").arg(phone, sip), QRegularExpression::CaseInsensitiveOption));
}

EmailMatcher::EmailMatcher()
    : m_expression(
          QStringLiteral("[a-zA-Z0-9_.!#$%&'\"*+\\/=?^`{|}~-]+@[a-zA-Z0-9-]+(?:\\.[a-zA-Z0-9-]+)+"),
          QRegularExpression::CaseInsensitiveOption)
{
}

bool EmailMatcher::IsValid(const QString &text) const
{
    return m_expression.match(text).hasMatch();
}

} // namespace QmlApp
