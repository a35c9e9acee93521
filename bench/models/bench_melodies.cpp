/*
 * Times how long the melody chooser's proxy and a plain QSortFilterProxyModel take to filter 1,000
 * names again as the typed text grows. benchMelodies() gives both the same names. Each iteration
 * sets the next longer beginning of kBenchTyped and then asks for rowCount(), so that filtering
 * put off until the rows are needed is timed too.
 */
#include <benchmark/benchmark.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>

#include "models/autoattendant/melodylistsortproxymodel.h"

namespace {

constexpr int kBenchMelodies = 1000;
// What a person types into the chooser, one keystroke at a time.
const QString kBenchTyped = QStringLiteral("мелодия 12");

QList<Models::MelodyData> benchMelodies()
{
    const QStringList stems = { "Мелодия", "Приветствие", "Classic", "Офис", "Ожидание" };
    QList<Models::MelodyData> melodies;
    for (int i = 0; i < kBenchMelodies; ++i) {
        Models::MelodyData melody;
        melody.id = i + 1;
        // Every fifth name takes the first stem, so the whole typed text leaves the plain proxy
        // two rows: "Мелодия 120" and "Мелодия 125".
        melody.name = stems.at(i % stems.size()) + QLatin1Char(' ') + QString::number(i);
        melody.fileId = QString::number(9000 + i);
        melody.isSystem = i % 3 != 0;
        melodies.append(melody);
    }
    return melodies;
}

// The chooser's proxy over 1,000 melodies, filtered anew at every keystroke.
void BM_MelodyFilterPerKeystroke(benchmark::State &state)
{
    Models::MelodyListSortProxyModel proxy;
    emit proxy.melodies()->melodiesReceived(benchMelodies());
    int typed = 0;
    for (auto _ : state) {
        // Runs from 1 to 10, the length of the text, and then back to 1, so one step in ten widens
        // the filter instead of narrowing it.
        typed = typed % kBenchTyped.size() + 1;
        proxy.setFilter(kBenchTyped.left(typed));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_MelodyFilterPerKeystroke);

// The reference: a plain proxy with a fixed-string filter over the same names.
void BM_PlainFixedFilterPerKeystroke(benchmark::State &state)
{
    QStringList names;
    for (const Models::MelodyData &melody : benchMelodies())
        names << melody.name;
    QStringListModel source(names);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    // The typed text is in lower case and the stem begins with a capital, so a case-sensitive
    // filter would find nothing.
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int typed = 0;
    for (auto _ : state) {
        typed = typed % kBenchTyped.size() + 1;
        proxy.setFilterFixedString(kBenchTyped.left(typed));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_PlainFixedFilterPerKeystroke);

} // namespace
