#pragma once

#include <QtCore5Compat/QRegExp>
#include <QtGui/QValidator>

#include "common/kscommon_export.h"

/// Validator over a QRegExp, as Qt 5 had it: acceptable on a whole match, intermediate
/// while the text is a valid beginning, invalid otherwise.
class KSCOMMON_EXPORT QRegExpValidator : public QValidator
{
    Q_OBJECT
    Q_PROPERTY(QRegExp regExp READ regExp WRITE setRegExp NOTIFY regExpChanged)

public:
    explicit QRegExpValidator(QObject *parent = nullptr);
    explicit QRegExpValidator(const QRegExp &rx, QObject *parent = nullptr);
    ~QRegExpValidator() override;

    QValidator::State validate(QString &input, int &pos) const override;

    void setRegExp(const QRegExp &rx);
    QRegExp regExp() const { return m_regExp; }

signals:
    void regExpChanged(const QRegExp &regExp);

protected:
    /// The validator's own expression, whose match state the subclasses may use.
    QRegExp &expression() const { return m_regExp; }

private:
    mutable QRegExp m_regExp;
};
