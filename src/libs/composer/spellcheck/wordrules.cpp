/*
 * Decides which parts of a text are words worth checking and collects those that the caller's
 * predicate rejects. FindMisspelledRanges merges the excluded ranges with the links, walks the
 * word boundaries once beside that sorted list, and passes on only words for which
 * DetectWordLanguage finds a language. The functions keep no state between calls.
 */
#include "composer/spellcheck/wordrules.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

#include "common/tools/url.h"

namespace ks::spellcheck {

namespace {

constexpr qsizetype kWordMaxLength = 99;
constexpr int kWordMaxSuggestions = 5;

bool IsAllowedNonLetter(QChar c)
{
    if (c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QChar(0x2019))
        return true;
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing;
}

} // namespace

std::optional<Language> DetectWordLanguage(QStringView word)
{
    if (word.isEmpty() || word.size() > kWordMaxLength)
        return std::nullopt;
    // Set by the first letter; each later letter must share its script. A code unit that is half
    // of a surrogate pair is neither a letter nor an allowed mark, so it ends in no language.
    std::optional<QChar::Script> script;
    for (const QChar c : word) {
        if (c.isDigit())
            return std::nullopt;
        if (c.isLetter()) {
            const QChar::Script letterScript = c.script();
            if (letterScript != QChar::Script_Latin && letterScript != QChar::Script_Cyrillic)
                return std::nullopt;
            if (script && *script != letterScript)
                return std::nullopt;
            script = letterScript;
            continue;
        }
        if (!IsAllowedNonLetter(c))
            return std::nullopt;
    }
    // Only apostrophes, hyphens or marks, such as "--": there is no letter to tell a language
    // from.
    if (!script)
        return std::nullopt;
    return *script == QChar::Script_Latin ? Language::English : Language::Russian;
}

bool IsCheckableWord(QStringView word)
{
    return DetectWordLanguage(word).has_value();
}

TextRanges NormalizeRanges(TextRanges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    TextRanges merged;
    for (const TextRange &range : std::as_const(ranges)) {
        if (range.length <= 0)
            continue;
        if (merged.isEmpty()) {
            merged.append(range);
            continue;
        }
        TextRange &last = merged.last();
        // Computed in 64 bits so that position plus length cannot overflow. Ranges {0, 5} and {5,
        // 3} touch at 5 and become {0, 8}.
        const qint64 lastEnd = qint64(last.position) + last.length;
        if (range.position <= lastEnd)
            last.length =
                qint32(qMax(lastEnd, qint64(range.position) + range.length) - last.position);
        else
            merged.append(range);
    }
    return merged;
}

TextRanges FindUrlTextRanges(const QString &text)
{
    TextRanges ranges;
    for (const tools::url::UrlRange &url : tools::url::FindUrlRanges(text))
        ranges.append(TextRange { url.start, url.length });
    return NormalizeRanges(ranges);
}

TextRanges FindMisspelledRanges(
    const QString &text, const TextRanges &excluded, const WordPredicate &isCorrect)
{
    TextRanges misspelled;
    if (text.isEmpty())
        return misspelled;
    const TextRanges skip = NormalizeRanges(excluded + FindUrlTextRanges(text));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(0);
    auto nextSkip = skip.cbegin(); // skip ranges are sorted; words come in text order
    while (finder.position() < text.size()) {
        // Spaces and punctuation begin no word item, so the finder just steps over them.
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            if (finder.toNextBoundary() < 0)
                break;
            continue;
        }
        const qsizetype start = finder.position();
        // This moves the finder past the word, so each continue below still makes progress.
        const qsizetype end = finder.toNextBoundary();
        if (end < 0)
            break;
        const qsizetype length = end - start;
        if (length < 1)
            continue;
        // A range that ends at or before this word cannot reach a later one, so it is dropped for
        // good.
        while (nextSkip != skip.cend() && qint64(nextSkip->position) + nextSkip->length <= start)
            ++nextSkip;
        // One shared code unit is enough to skip: a word over 4 to 9 is left out by a range over 6
        // to 8, but not by one that starts at 9.
        if (nextSkip != skip.cend() && nextSkip->position < end)
            continue;
        const QStringView word = QStringView(text).mid(start, length);
        const std::optional<Language> language = DetectWordLanguage(word);
        if (!language || isCorrect(word, *language))
            continue;
        misspelled.append(TextRange { qint32(start), qint32(length) });
    }
    return misspelled;
}

QStringList UniqueSuggestions(const QStringList &suggestions)
{
    QStringList unique;
    for (const QString &suggestion : suggestions) {
        if (unique.size() >= kWordMaxSuggestions)
            break;
        if (suggestion.isEmpty() || unique.contains(suggestion))
            continue;
        unique.append(suggestion);
    }
    return unique;
}

} // namespace ks::spellcheck
