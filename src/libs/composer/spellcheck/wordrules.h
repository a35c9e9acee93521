#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <functional>
#include <optional>

#include "composer/spellcheck/spellchecktypes.h"

namespace ks::spellcheck {

/// English for a word of Latin letters, Russian for Cyrillic; none for anything else (digits,
/// mixed or other scripts, punctuation but apostrophes and hyphens, over 99 code units).
std::optional<Language> DetectWordLanguage(QStringView word);
bool IsCheckableWord(QStringView word);
/// Sorted, without empty ranges, overlapping and touching ranges merged.
TextRanges NormalizeRanges(TextRanges ranges);
/// The links of the text, normalised.
TextRanges FindUrlTextRanges(const QString &text);

using WordPredicate = std::function<bool(QStringView word, Language language)>;
/// The words of the text that `isCorrect` rejects, in text order; words overlapping an
/// excluded range or a link are skipped.
TextRanges FindMisspelledRanges(
    const QString &text, const TextRanges &excluded, const WordPredicate &isCorrect);
/// At most five distinct non-empty strings, in order.
QStringList UniqueSuggestions(const QStringList &suggestions);

} // namespace ks::spellcheck
