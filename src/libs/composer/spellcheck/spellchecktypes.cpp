/*
 * Makes the spell-check records known to Qt's meta-type system under their fully qualified names,
 * the spelling the signals and slots use, so that queued calls can carry them between threads.
 */
#include "composer/spellcheck/spellchecktypes.h"

namespace ks::spellcheck {

void RegisterSpellcheckMetaTypes()
{
    qRegisterMetaType<TextRange>("ks::spellcheck::TextRange");
    qRegisterMetaType<TextRanges>("ks::spellcheck::TextRanges");
    qRegisterMetaType<SpellcheckRequest>("ks::spellcheck::SpellcheckRequest");
    qRegisterMetaType<SpellcheckResult>("ks::spellcheck::SpellcheckResult");
    qRegisterMetaType<SpellcheckSuggestionRequest>("ks::spellcheck::SpellcheckSuggestionRequest");
    qRegisterMetaType<SpellcheckSuggestionResult>("ks::spellcheck::SpellcheckSuggestionResult");
}

} // namespace ks::spellcheck
