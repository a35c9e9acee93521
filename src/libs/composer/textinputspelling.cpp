// Spell checking in TextInputHandler: what the checker skips (mentions, the word being
// typed) and the replacements offered for a misspelled word.

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QTextCursor>

#include "composer/spellcheck/spellcheckcontroller.h"
#include "composer/spellcheck/wordrules.h"
#include "composer/textinputhandler.h"
#include "composer/textinputhighlighter.h"

namespace {

// More than the longest word the spell checker looks at.
constexpr int kTextInputWordWindow = 128;

// Besides letters, the apostrophe, the hyphen and U+2019 (the typographic apostrophe) count, so
// "don't" is one run of word characters; digits do not count.
bool TextInputIsWordCharacter(QChar c)
{
    return c.isLetter() || c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QChar(0x2019);
}

} // namespace

// Records the word that ends exactly at the end of an edit, for UpdateSpellcheckExcludedRanges to
// leave out. m_typedWord has a meaning only while m_typedWordValid is set, so the flag drops first
// and each early return leaves it off. With "say helo" and end 8 the finder goes back to 4 and the
// word becomes { 4, 4 }.
void TextInputHandler::FindTypedWord(const QString &text, int end)
{
    m_typedWordValid = false;
    if (text.isEmpty())
        return;
    // Clamped because the text may be shorter than the edit position says; the at() calls below
    // need a valid index.
    const int p = qBound(0, end, int(text.size()));
    if (p == 0 || !TextInputIsWordCharacter(text.at(p - 1)))
        return;
    if (p < text.size() && TextInputIsWordCharacter(text.at(p)))
        return; // the edit ended inside a word
    // Only the text just before the edit: a word longer than the window is no checkable
    // word either way, and breaking a long message into words at every keystroke is slow.
    const int window = qMax(0, p - kTextInputWordWindow);
    QTextBoundaryFinder finder(
        QTextBoundaryFinder::Word, text.constData() + window, p - window, nullptr, 0);
    finder.setPosition(p - 1 - window);
    const qsizetype boundary = finder.toPreviousBoundary();
    // The finder counts from the window, and -1 means it met no earlier boundary. With p at 200
    // the window starts at 72, so a boundary at 100 is text position 172.
    const int start = boundary < 0 ? window : window + int(boundary);
    if (p <= start)
        return;
    if (!ks::spellcheck::IsCheckableWord(QStringView(text).mid(start, p - start)))
        return;
    m_typedWord = { start, p - start };
    m_typedWordValid = true;
}

// Builds the whole list anew at each call: mentions are in it in any case, the typed word only
// while the cursor, without a selection, stands right behind it. For the word { 4, 4 } that is
// position 8; once the cursor is elsewhere, the next call leaves the word open to checking.
void TextInputHandler::UpdateSpellcheckExcludedRanges()
{
    ks::spellcheck::TextRanges ranges;
    for (const ks::chat::MentionPayload &mention : m_highlighter->MentionList())
        ranges.append(ks::spellcheck::TextRange { mention.position, mention.length });
    if (m_typedWordValid && SelectionEmpty() &&
        m_cursorPosition == m_typedWord.position + m_typedWord.length)
        ranges.append(ks::spellcheck::TextRange { m_typedWord.position, m_typedWord.length });
    m_spellcheck->SetExcludedRanges(ranges);
}

void TextInputHandler::UpdateSpellcheckSuggestions(int position)
{
    if (m_spellcheckEnabled && TextDocument() && position >= 0) {
        for (const ks::spellcheck::TextRange &range : m_highlighter->MisspelledRanges()) {
            // Both ends count, so a range { 4, 4 } matches positions 4 to 8, and a cursor right
            // behind the word still finds it.
            if (range.position <= position && position <= range.position + range.length) {
                // Stored before the request, since HandleSpellcheckSuggestions accepts only an
                // answer for exactly this range.
                m_suggestionRange = { range.position, range.length };
                m_suggestionActive = true;
                if (!m_suggestions.isEmpty()) {
                    m_suggestions.clear();
                    emit spellcheckSuggestionsChanged();
                }
                m_spellcheck->RequestSuggestions(range);
                return;
            }
        }
    }
    ClearSpellcheckSuggestions();
}

void TextInputHandler::HandleSpellcheckSuggestions(
    const ks::spellcheck::TextRange &range, const QStringList &suggestions)
{
    // An answer may come after the cursor has moved on to another word or the suggestions were
    // cleared; it is dropped then.
    if (!m_suggestionActive || range.position != m_suggestionRange.position ||
        range.length != m_suggestionRange.length)
        return;
    if (suggestions == m_suggestions)
        return;
    m_suggestions = suggestions;
    emit spellcheckSuggestionsChanged();
}

void TextInputHandler::ApplySpellcheckSuggestion(const QString &suggestion)
{
    QTextDocument *document = TextDocument();
    if (!document || !m_suggestionActive || suggestion.isEmpty())
        return;
    const int start = m_suggestionRange.position;
    const int end = start + m_suggestionRange.length;
    // The range dates from an earlier call and the document may have become shorter since, so it
    // is checked against the current end.
    if (start >= 0 && end <= MaxPosition() && end > start) {
        QTextCursor cursor(document);
        cursor.setPosition(start);
        // Keeping the anchor selects the word, and insertText then replaces the selection.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(suggestion);
    }
    // The stored range no longer fits once the word is replaced: "helo" to "hello" already changes
    // its length.
    ClearSpellcheckSuggestions();
}

void TextInputHandler::ClearSpellcheckSuggestions()
{
    m_spellcheck->CancelSuggestions();
    // Signals only if something was active or listed, so repeated calls stay silent.
    if (m_suggestionActive || !m_suggestions.isEmpty()) {
        m_suggestionActive = false;
        m_suggestions.clear();
        emit spellcheckSuggestionsChanged();
    }
}
