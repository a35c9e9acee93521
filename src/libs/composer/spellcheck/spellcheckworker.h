#pragma once

#include <QtCore/QObject>

#include <functional>
#include <memory>

#include "composer/spellcheck/platformspellchecker.h"
#include "composer/spellcheck/spellchecktypes.h"

namespace ks::spellcheck {

/// Checks texts and finds replacements on the spell-check thread. Its engine is made by the
/// first request, on that thread, and goes with the worker. Every request slot emits
/// exactly one result.
class SpellcheckWorker : public QObject
{
    Q_OBJECT

public:
    using CheckerFactory = std::function<std::unique_ptr<PlatformSpellChecker>()>;

    /// `factory` empty: the system's engine.
    explicit SpellcheckWorker(CheckerFactory factory = {});
    ~SpellcheckWorker() override;

signals:
    void CheckFinished(const ks::spellcheck::SpellcheckResult &result);
    void SuggestionsReady(const ks::spellcheck::SpellcheckSuggestionResult &result);

public slots:
    void CheckText(const ks::spellcheck::SpellcheckRequest &request);
    void SuggestCorrections(const ks::spellcheck::SpellcheckSuggestionRequest &request);

private:
    void EnsureChecker();

    CheckerFactory m_factory;
    std::unique_ptr<PlatformSpellChecker> m_checker;
};

} // namespace ks::spellcheck
