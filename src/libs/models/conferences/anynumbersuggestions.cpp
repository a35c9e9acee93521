/*
 * Parses the typed text as an AnyNumber on each change and publishes its shown form, bare form and
 * kind through the property signals.
 */
#include "models/conferences/anynumbersuggestions.h"

#include "models/numbers/anynumber.h"

namespace Models {

AnyNumberSuggestions::AnyNumberSuggestions(QObject *parent)
    : QObject(parent)
{
}

void AnyNumberSuggestions::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(text);
    const AnyNumber number(text.trimmed());
    // An invalid number yields two empty strings and None, so nothing of the previous text
    // survives.
    const bool valid = number.isValid();
    m_numberSuggestion = valid ? number.toString(NumberFormat::Display) : QString();
    emit numberSuggestionChanged(m_numberSuggestion);
    m_normalizedNumberSuggestion = valid ? number.toString(NumberFormat::Raw) : QString();
    emit normalizedNumberSuggestionChanged(m_normalizedNumberSuggestion);
    switch (valid ? number.type() : AnyNumber::None) {
    // Both of these types count as telephone numbers; a type without a case here ends as None.
    case AnyNumber::Phone:
    case AnyNumber::Fmc:
        m_suggestionType = PhoneNumber;
        break;
    case AnyNumber::Sip:
        m_suggestionType = SipNumber;
        break;
    default:
        m_suggestionType = None;
        break;
    }
    emit suggestionTypeChanged(m_suggestionType);
}

} // namespace Models
