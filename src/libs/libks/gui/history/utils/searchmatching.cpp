/*
 * Finds a search filter in a text even if it was typed in the wrong keyboard layout, Latin for
 * Russian or the reverse. SearchWords prepares each word in up to three forms, and containedIn
 * wants every word present in one of its forms, in any order. GetSearchVariants and
 * MatchesSearchWords first see to the whole filter or its words and report what was found.
 * Comparison is case-sensitive and the layout table holds small letters only, so filters should
 * arrive in lower case; MatchesSearchWords lowers just the contact's text.
 */
#include "libks/gui/history/utils/searchmatching.h"

#include <algorithm>
#include <array>

#include "libks/addressbook/contacthelpers.h"

namespace ks::gui::history {

namespace {

// The Latin key and the Russian letter on the same key of the two layouts.
constexpr std::array<std::pair<char16_t, char16_t>, 33> kSearchLayoutPairs { {
    { u'f', u'а' },
    { u',', u'б' },
    { u'd', u'в' },
    { u'u', u'г' },
    { u'l', u'д' },
    { u't', u'е' },
    { u'~', u'ё' },
    { u';', u'ж' },
    { u'p', u'з' },
    { u'b', u'и' },
    { u'q', u'й' },
    { u'r', u'к' },
    { u'k', u'л' },
    { u'v', u'м' },
    { u'y', u'н' },
    { u'j', u'о' },
    { u'g', u'п' },
    { u'h', u'р' },
    { u'c', u'с' },
    { u'n', u'т' },
    { u'e', u'у' },
    { u'a', u'ф' },
    { u'[', u'х' },
    { u'w', u'ц' },
    { u'x', u'ч' },
    { u'i', u'ш' },
    { u'o', u'щ' },
    { u'm', u'ь' },
    { u's', u'ы' },
    { u']', u'ъ' },
    { u'\'', u'э' },
    { u'.', u'ю' },
    { u'z', u'я' },
} };

// Both tables indexed by code unit: every search converts its filter, so a lookup must be
// cheap. Latin keys lie below 0x80, the Russian letters in 0x430..0x451.
constexpr char16_t kSearchCyrillicBase = 0x430;

// A zero entry means that the unit has no counterpart and stays as it is. The Russian table has
// 0x22 slots because the last letter, ё, is 0x451 - 0x430 = 0x21; slot 0x20 belongs to no letter
// of the table and remains zero.
struct SearchLayoutTables
{
    std::array<char16_t, 0x80> latinToCyrillic {};
    std::array<char16_t, 0x22> cyrillicToLatin {};

    SearchLayoutTables()
    {
        for (const auto &[latin, cyrillic] : kSearchLayoutPairs) {
            latinToCyrillic[latin] = cyrillic;
            cyrillicToLatin[cyrillic - kSearchCyrillicBase] = latin;
        }
    }
};

// Built at the first search and shared by all later ones.
const SearchLayoutTables &searchLayoutTables()
{
    static const SearchLayoutTables tables;
    return tables;
}

// One unit is replaced by one unit, so the length and the positions in the text do not change.
template<class Lookup>
QString convertEachUnit(const QString &text, Lookup lookup)
{
    QString result = text;
    for (QChar &unit : result) {
        const char16_t converted = lookup(unit.unicode());
        if (converted)
            unit = QChar(converted);
    }
    return result;
}

} // namespace

// From Russian letters to the Latin keys: "руддщ" becomes "hello". Latin letters, digits and
// capitals stay.
QString ConvertKeyboardLayout1(const QString &text)
{
    const SearchLayoutTables &tables = searchLayoutTables();
    return convertEachUnit(text, [&tables](char16_t unit) -> char16_t {
        // Signed on purpose: units below the base give a negative offset, which the range check
        // then refuses.
        const int offset = int(unit) - kSearchCyrillicBase;
        return offset >= 0 && offset < int(tables.cyrillicToLatin.size())
            ? tables.cyrillicToLatin[offset]
            : char16_t(0);
    });
}

// From Latin keys to the Russian letters: "ghbdtn" becomes "привет". Punctuation on letter keys is
// converted too, such as "," to "б".
QString ConvertKeyboardLayout2(const QString &text)
{
    const SearchLayoutTables &tables = searchLayoutTables();
    return convertEachUnit(text, [&tables](char16_t unit) -> char16_t {
        return unit < tables.latinToCyrillic.size() ? tables.latinToCyrillic[unit] : char16_t(0);
    });
}

QStringList SplitSearchWords(const QString &filter)
{
    // Runs of white space count as one blank and the ends are trimmed, so a blank filter gives an
    // empty list.
    return filter.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ContainsAllWords(const QString &text, const QStringList &words)
{
    // Prepares the words anew on each call; to test many texts against one filter, build a single
    // SearchWords and reuse it.
    return SearchWords(words).containedIn(text);
}

SearchWords::SearchWords(const QString &filter)
    : SearchWords(SplitSearchWords(filter))
{
}

SearchWords::SearchWords(const QStringList &words)
{
    m_forms.reserve(words.size());
    for (const QString &word : words) {
        Forms forms;
        for (const QString &form :
            { word, ConvertKeyboardLayout1(word), ConvertKeyboardLayout2(word) }) {
            const auto end = forms.text.begin() + forms.count;
            // Equal forms are stored once, so they are not searched for again: "123" converts to
            // itself both ways and keeps one form, while "abc" keeps two. Only the first count
            // entries are filled.
            if (std::find(forms.text.begin(), end, form) == end) {
                forms.mask[forms.count] = charMask(form);
                forms.text[forms.count++] = form;
            }
        }
        m_forms.push_back(std::move(forms));
    }
}

// The masks are a cheap screen: a form with a bit that the text lacks cannot occur in it, so the
// costly search is skipped. Matching bits prove nothing, so contains still decides. textMask must
// cover all characters of the text, or real matches are lost. Without words the result is true.
bool SearchWords::containedIn(QStringView text, quint64 textMask) const
{
    for (const auto &forms : m_forms) {
        bool found = false;
        for (int i = 0; i < forms.count && !found; ++i)
            found = (forms.mask[i] & ~textMask) == 0 && text.contains(forms.text[i]);
        if (!found)
            return false;
    }
    return true;
}

// Characters that share a bit can only let a needless search through, not hide a match. For
// example '3' and '8' both give 58 + 3 = 61, and capitals fall into bit 63.
quint64 SearchWords::charMask(QStringView text)
{
    // Latin letters take bits 0-25, Russian ones 26-57 (ё shares е's), digits 58-62 two
    // each; everything else bit 63.
    quint64 mask = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int bit = 63;
        if (u >= u'a' && u <= u'z')
            bit = u - u'a';
        else if (u >= 0x430 && u <= 0x44f)
            bit = 26 + (u - 0x430);
        else if (u == 0x451)
            bit = 26 + (0x435 - 0x430);
        else if (u >= u'0' && u <= u'9')
            bit = 58 + (u - u'0') % 5;
        mask |= quint64(1) << bit;
    }
    return mask;
}

bool MatchesSearch(const QString &text, const QString &filter)
{
    return ContainsAllWords(text, SplitSearchWords(filter));
}

QPair<QString, bool> GetSearchVariants(const QString &text, const QString &filter)
{
    // The filter as typed is tried first, so it is preferred as the reported variant. An empty
    // filter is contained in every text and gives an empty variant with true.
    for (const QString &variant :
        { filter, ConvertKeyboardLayout1(filter), ConvertKeyboardLayout2(filter) }) {
        if (text.contains(variant))
            return { variant, true };
    }
    const QStringList words = SplitSearchWords(filter);
    // The variant stays empty here because the words may lie apart, with no single piece of text
    // to report. A single word is not tried again.
    return { QString(), words.size() >= 2 && ContainsAllWords(text, words) };
}

// Returns the variant that matched and the lower-case text of the first matching detail row, or
// two empty strings.
QPair<QString, QString> MatchesSearchWords(
    const ks::addressbook::IContactPtr &contact, const QString &filter, bool numbersOnly)
{
    if (!contact)
        return {};
    const QString variants[] = { filter, ConvertKeyboardLayout1(filter),
        ConvertKeyboardLayout2(filter) };
    const QStringList words = SplitSearchWords(filter);
    const int lastRow = ks::addressbook::GetContactDetailRowCount(contact);
    // With numbersOnly the search starts at row 6 and ends at the first row that is not a number,
    // so it relies on the number rows following one another from there.
    for (int row = numbersOnly ? 6 : 0; row <= lastRow; ++row) {
        if (numbersOnly && !ks::addressbook::IsNumberIndex(contact, row))
            break;
        const QString text = ks::addressbook::GetContactDetailText(contact, row).toLower();
        // Several words must all occur in the same row; they are not gathered across rows. The
        // whole filter is then returned as typed, even if a word matched in its converted form.
        if (words.size() >= 2) {
            if (ContainsAllWords(text, words))
                return { filter, text };
            continue;
        }
        for (const QString &variant : variants) {
            if (text.contains(variant))
                return { variant, text };
        }
    }
    return {};
}

} // namespace ks::gui::history
