#pragma once

#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <vector>

#include "libks/addressbook/icontact.h"
#include "libks/libks_export.h"

// Whether a text matches what the user typed in a search field. A filter typed with the
// wrong keyboard layout (Latin keys for a Russian word, or the reverse) still matches. All
// comparisons are case-sensitive substring tests: callers lower-case both sides first.
namespace ks::gui::history {

/// Every Russian letter replaced by the Latin key it sits on.
LIBKS_EXPORT QString ConvertKeyboardLayout1(const QString &text);
/// Every Latin key of the table replaced by the Russian letter on it.
LIBKS_EXPORT QString ConvertKeyboardLayout2(const QString &text);
/// The filter's words, blanks collapsed, in order.
LIBKS_EXPORT QStringList SplitSearchWords(const QString &filter);
/// Each word is in the text as typed or in either layout; true for no words.
LIBKS_EXPORT bool ContainsAllWords(const QString &text, const QStringList &words);

/// A filter's words with their forms in both layouts, made once per filter: a list filter
/// tests every row's texts against the same words.
class LIBKS_EXPORT SearchWords
{
public:
    SearchWords() = default;
    /// The words of an already lower-cased filter.
    explicit SearchWords(const QString &filter);
    explicit SearchWords(const QStringList &words);

    bool isEmpty() const { return m_forms.empty(); }
    int size() const { return int(m_forms.size()); }
    /// Each word is in the text as typed or in either layout; true for no words.
    bool containedIn(QStringView text) const { return containedIn(text, ~quint64(0)); }
    /// The same, given the text's `charMask`: a form with a letter the text lacks is not
    /// searched for.
    bool containedIn(QStringView text, quint64 textMask) const;

    /// Which kinds of characters a text holds, one bit per Latin or Russian lower-case
    /// letter: a text can hold a word only when its mask covers the word's.
    static quint64 charMask(QStringView text);

private:
    // A word's distinct forms only: digits and most words read the same in one layout or
    // both, and every form is one more pass over each text searched.
    struct Forms
    {
        std::array<QString, 3> text;
        std::array<quint64, 3> mask {};
        int count = 0;
    };
    std::vector<Forms> m_forms;
};
LIBKS_EXPORT bool MatchesSearch(const QString &text, const QString &filter);
/// The form of the whole filter found in the text, or an empty text with found true when the
/// filter's two or more words are found one by one.
LIBKS_EXPORT QPair<QString, bool> GetSearchVariants(const QString &text, const QString &filter);
/// The form of the filter found in the first matching detail row of a contact and that row's
/// lower-cased text; both empty when no row matches. `numbersOnly` searches only its numbers.
LIBKS_EXPORT QPair<QString, QString> MatchesSearchWords(
    const ks::addressbook::IContactPtr &contact, const QString &filter, bool numbersOnly);

} // namespace ks::gui::history
