// The worker's check of a 64,000-character message (words, ranges, languages, the engine)
// next to a bare Hunspell::spell loop over the same words.
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include "composer/spellcheck/hunspellchecker.h"
#include "composer/spellcheck/spellcheckworker.h"

namespace {

// Repeats ten words, English and Russian, three of them misspelled, until just under 64,000
// characters. The longest word with its space takes 10, so the margin of 16 keeps the text below
// the limit.
QString Message()
{
    const QStringList words = { "hello", "wrold", "message", "привет", "превет", "сообщение", "teh",
        "quick", "brown", "fox" };
    QString text;
    for (int i = 0; text.size() < 64000 - 16; ++i)
        text += words.at(i % words.size()) + QLatin1Char(' ');
    return text;
}

// Both languages are needed, since the text mixes them; without either dictionary the benchmarks
// report an error and measure nothing.
bool HasDictionaries()
{
    return QFile::exists("/usr/share/hunspell/en_US.dic") &&
        QFile::exists("/usr/share/hunspell/ru_RU.dic");
}

void BM_WorkerCheck(benchmark::State &state)
{
    if (!HasDictionaries()) {
        state.SkipWithError("no en_US and ru_RU dictionaries in /usr/share/hunspell");
        return;
    }
    ks::spellcheck::SpellcheckWorker worker;
    const ks::spellcheck::SpellcheckRequest request { 1, 1, Message(), {} };
    // The first check loads the dictionaries, which the bare loop does outside its timing too.
    worker.CheckText(request);
    for (auto _ : state)
        worker.CheckText(request);
}
BENCHMARK(BM_WorkerCheck)->Unit(benchmark::kMillisecond);

void BM_BareHunspell(benchmark::State &state)
{
    if (!HasDictionaries()) {
        state.SkipWithError("no en_US and ru_RU dictionaries in /usr/share/hunspell");
        return;
    }
    Hunspell english("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    Hunspell russian("/usr/share/hunspell/ru_RU.aff", "/usr/share/hunspell/ru_RU.dic");
    std::vector<std::pair<bool, std::string>> words;
    // The text ends in a space; skipping empty parts drops the empty piece after it, so at(0)
    // always has a character. The script of that character picks the dictionary: "wrold" goes to
    // the English one, "превет" to the Russian one.
    for (const QString &word : Message().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.emplace_back(word.at(0).script() == QChar::Script_Latin, word.toStdString());
    for (auto _ : state) {
        int wrong = 0;
        // spell() returns false for a word it does not know, so this counts the misspelled ones.
        // The sum also gives the loop a result that must be computed.
        for (const auto &[latin, word] : words)
            wrong += (latin ? english : russian).spell(word) ? 0 : 1;
        benchmark::DoNotOptimize(wrong);
    }
}
BENCHMARK(BM_BareHunspell)->Unit(benchmark::kMillisecond);

} // namespace
