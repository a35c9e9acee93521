/*
 * Restricts integer fields to digits and leaves the range check to QIntValidator.
 */
#include "libks/settings/smartintvalidator.h"

#include <QRegularExpression>

namespace ks::settings {

CSmartIntValidator::CSmartIntValidator(QObject *parent)
    : QIntValidator(parent)
{
}

QValidator::State CSmartIntValidator::validate(QString &input, int &pos) const
{
    // Must precede the digit test, whose pattern also matches empty text; QIntValidator would then
    // answer Intermediate.
    if (m_emptyAllowed && input.isEmpty())
        return Acceptable;
    // A sign or blank is refused here; QIntValidator would let them through as Intermediate.
    static const QRegularExpression digitsOnly(QStringLiteral("^([0-9]*)$"));
    if (digitsOnly.match(input).hasMatch())
        return QIntValidator::validate(input, pos);
    return Invalid;
}

void CSmartIntValidator::fixup(QString &input) const
{
    // The text stays as typed; listeners of the signal decide what to show.
    Q_UNUSED(input);
    emit valueIsFixed();
}

void CSmartIntValidator::allowEmpty()
{
    // One-way: no method here turns it off again.
    m_emptyAllowed = true;
}

bool CSmartIntValidator::isEmptyAllowed() const
{
    return m_emptyAllowed;
}

} // namespace ks::settings
