/*
 * Grades text against a QRegExp by trying a whole match first, then looking at how far a partial
 * one reached.
 */
#include "common/tools/qregexpvalidator.h"

QRegExpValidator::QRegExpValidator(QObject *parent)
    : QRegExpValidator(QRegExp(QStringLiteral(".*")), parent)
{
}

QRegExpValidator::QRegExpValidator(const QRegExp &rx, QObject *parent)
    : QValidator(parent)
    , m_regExp(rx)
{
}

QRegExpValidator::~QRegExpValidator() = default;

QValidator::State QRegExpValidator::validate(QString &input, int &pos) const
{
    QRegExp rx = m_regExp;
    if (rx.exactMatch(input))
        return Acceptable;
    // After a failed exactMatch this is the length of the partial match, so empty text that does
    // not match is Intermediate.
    if (rx.matchedLength() == input.size())
        return Intermediate;
    pos = int(input.size());
    return Invalid;
}

void QRegExpValidator::setRegExp(const QRegExp &rx)
{
    if (m_regExp == rx)
        return;
    m_regExp = rx;
    emit regExpChanged(m_regExp);
    emit changed();
}
