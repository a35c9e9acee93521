/*
 * Answers each request by making sure there is an engine, copying id and revision into a result
 * and emitting it. Word splitting and filtering are left to the word rules; the engine only judges
 * single words and offers replacements. Empty input or a missing engine still gives a result, with
 * an empty list.
 */
#include "composer/spellcheck/spellcheckworker.h"

#include "composer/spellcheck/wordrules.h"

namespace ks::spellcheck {

SpellcheckWorker::SpellcheckWorker(CheckerFactory factory)
    : m_factory(std::move(factory))
{
}

SpellcheckWorker::~SpellcheckWorker() = default;

void SpellcheckWorker::EnsureChecker()
{
    // A factory that returned null is asked again by the next request.
    if (!m_checker)
        m_checker = m_factory ? m_factory() : CreatePlatformSpellChecker();
}

void SpellcheckWorker::CheckText(const SpellcheckRequest &request)
{
    EnsureChecker();
    SpellcheckResult result;
    result.id = request.id;
    result.revision = request.revision;
    if (!request.text.isEmpty()) {
        PlatformSpellChecker *checker = m_checker.get();
        result.misspelled_ranges = FindMisspelledRanges(
            request.text, request.excluded_ranges, [checker](QStringView word, Language language) {
                // No engine or an unsupported language counts as correct, so such words stay
                // unmarked.
                return !checker || !checker->IsLanguageSupported(language) ||
                    checker->IsWordCorrect(word, language);
            });
    }
    emit CheckFinished(result);
}

void SpellcheckWorker::SuggestCorrections(const SpellcheckSuggestionRequest &request)
{
    EnsureChecker();
    SpellcheckSuggestionResult result;
    result.id = request.id;
    result.revision = request.revision;
    result.range = request.range;
    if (m_checker && !request.word.isEmpty() && m_checker->IsLanguageSupported(request.language))
        result.suggestions = UniqueSuggestions(m_checker->Suggest(request.word, request.language));
    emit SuggestionsReady(result);
}

} // namespace ks::spellcheck
