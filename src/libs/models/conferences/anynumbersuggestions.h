#pragma once

#include <QtCore/QObject>

namespace Models {

/// What the search field's text would add as a typed participant: the number as shown, its
/// bare form and whether it reads as a telephone number or a SIP identifier.
class AnyNumberSuggestions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString numberSuggestion READ numberSuggestion NOTIFY numberSuggestionChanged)
    Q_PROPERTY(QString normalizedNumberSuggestion READ normalizedNumberSuggestion NOTIFY
            normalizedNumberSuggestionChanged)
    Q_PROPERTY(SuggestionType suggestionType READ suggestionType NOTIFY suggestionTypeChanged)

public:
    enum SuggestionType { None = 0, SipNumber = 1, PhoneNumber = 2 };
    Q_ENUM(SuggestionType)

    explicit AnyNumberSuggestions(QObject *parent = nullptr);

    QString text() const { return m_text; }
    QString numberSuggestion() const { return m_numberSuggestion; }
    QString normalizedNumberSuggestion() const { return m_normalizedNumberSuggestion; }
    SuggestionType suggestionType() const { return m_suggestionType; }

public slots:
    void setText(const QString &text);

signals:
    void numberSuggestionChanged(const QString &numberSuggestion);
    void textChanged(const QString &text);
    void suggestionTypeChanged(Models::AnyNumberSuggestions::SuggestionType suggestionType);
    void normalizedNumberSuggestionChanged(const QString &normalizedNumberSuggestion);

private:
    QString m_text;
    QString m_numberSuggestion;
    QString m_normalizedNumberSuggestion;
    SuggestionType m_suggestionType = None;
};

} // namespace Models
