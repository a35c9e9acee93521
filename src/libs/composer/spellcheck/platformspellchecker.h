#pragma once

#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <memory>

#include "composer/spellcheck/spellchecktypes.h"

namespace ks::spellcheck {

/// A spell-checking engine; made, used and destroyed on the spell-check thread only.
class PlatformSpellChecker
{
public:
    virtual ~PlatformSpellChecker() = default;
    virtual bool IsLanguageSupported(Language language) const = 0;
    virtual bool IsWordCorrect(QStringView word, Language language) = 0;
    /// At most five replacement words.
    virtual QStringList Suggest(QStringView word, Language language) = 0;
};

/// The system's engine (hunspell over the installed dictionaries); never null.
std::unique_ptr<PlatformSpellChecker> CreatePlatformSpellChecker();

} // namespace ks::spellcheck
