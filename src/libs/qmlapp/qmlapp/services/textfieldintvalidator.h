#pragma once

#include <QtGui/QIntValidator>

namespace QmlApp {

/// The validator of the pages' numeric fields: a value outside [bottom, top] cannot be typed.
/// A beginning of an in-range number is Intermediate, so "1" may start "15" when bottom is 10.
class TextFieldIntValidator : public QIntValidator
{
    Q_OBJECT
    Q_PROPERTY(bool emptyAllowed READ emptyAllowed WRITE setEmptyAllowed NOTIFY emptyAllowedChanged)
    Q_PROPERTY(bool spaceAllowed READ spaceAllowed WRITE setSpaceAllowed NOTIFY spaceAllowedChanged)

public:
    explicit TextFieldIntValidator(QObject *parent = nullptr);

    bool emptyAllowed() const { return m_emptyAllowed; }
    void setEmptyAllowed(bool allowed);
    bool spaceAllowed() const { return m_spaceAllowed; }
    void setSpaceAllowed(bool allowed);

    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void emptyAllowedChanged();
    void spaceAllowedChanged();

private:
    bool IsBeginningOfInRange(const QString &input) const;

    bool m_emptyAllowed = false;
    bool m_spaceAllowed = true;
};

} // namespace QmlApp
