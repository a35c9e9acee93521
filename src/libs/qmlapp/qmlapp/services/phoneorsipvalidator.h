#pragma once

#include <QtGui/QRegularExpressionValidator>

namespace QmlApp {

/// Accepts a phone number (digits, an optional leading plus, brackets, blanks, commas and
/// dashes) or a SIP identifier without a port.
class PhoneOrSipValidator : public QRegularExpressionValidator
{
    Q_OBJECT

public:
    explicit PhoneOrSipValidator(QObject *parent = nullptr);
};

/// Whether a text contains an e-mail address anywhere.
class EmailMatcher
{
public:
    EmailMatcher();
    bool IsValid(const QString &text) const;

private:
    QRegularExpression m_expression;
};

} // namespace QmlApp
