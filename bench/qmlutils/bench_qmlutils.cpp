// The interface utilities on the sizes the pages meet: one line of highlighted and elided
// rich text for 1,000 names against Qt's own eliding of them, and the CSV phone-list reader
// on a 20 MB file against a plain split of its lines.

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>

#include "qmlapp/services/csvphoneparser.h"
#include "qmlapp/services/qmlutils.h"

namespace {

// Builds the list on the first call only; later calls return the same static list. The benchmarks
// that elide names therefore work on identical text, which mixes Cyrillic and Latin words of very
// different lengths.
QStringList BenchNames()
{
    static const QStringList names = [] {
        static const char *const first[] = { "Анна", "Борис", "Виктория", "Григорий", "Дарья",
            "Alice", "Robert", "Catherine", "Maximilian", "Eve" };
        static const char *const last[] = { "Иванова", "Петров", "Смирнова-Кузнецова", "Lee",
            "Fitzgerald", "Montgomery-Smythe", "Ng", "Оболенский" };
        QStringList list;
        // The fixed seed makes the generator give the same sequence in each run, so timings of
        // separate runs can be compared.
        QRandomGenerator random(7);
        for (int i = 0; i < 1000; ++i)
            list.append(QStringLiteral("%1 %2 %3")
                            .arg(QString::fromUtf8(first[random.bounded(10)]),
                                QString::fromUtf8(last[random.bounded(8)]))
                            .arg(random.bounded(100000)));
        return list;
    }();
    return names;
}

QFont BenchFont()
{
    // The size is set in pixels, not points, so text widths do not depend on the screen's DPI and
    // the 120 pixel limit cuts the names at the same place.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

void BM_HighlightedText(benchmark::State &state)
{
    const QStringList names = BenchNames();
    const QFont font = BenchFont();
    // Found in "Петров" and "Иванова", twice in "Смирнова-Кузнецова", and not at all in the Latin
    // names, so rows with and without a match are both timed.
    const QString filter = QStringLiteral("ов");
    for (auto _ : state)
        for (const QString &name : names)
            benchmark::DoNotOptimize(QmlApp::Utils::getHighlightedText(
                name, filter, font, QColor(Qt::yellow), 120, QColor(Qt::black)));
}
BENCHMARK(BM_HighlightedText)->Unit(benchmark::kMillisecond);

void BM_QtElidedText(benchmark::State &state)
{
    const QStringList names = BenchNames();
    const QFont font = BenchFont();
    for (auto _ : state) {
        // The metrics are made per row, as a delegate that elides on its own would.
        for (const QString &name : names)
            benchmark::DoNotOptimize(QFontMetrics(font).elidedText(name, Qt::ElideRight, 120));
    }
}
BENCHMARK(BM_QtElidedText)->Unit(benchmark::kMillisecond);

void BM_HighlightedText50Rows(benchmark::State &state)
{
    // The first 50 of the same names, a small batch timed in microseconds. The filter here is a
    // Latin "a", which is a different character from the Cyrillic one.
    const QStringList names = BenchNames().mid(0, 50);
    const QFont font = BenchFont();
    for (auto _ : state)
        for (const QString &name : names)
            benchmark::DoNotOptimize(QmlApp::Utils::getHighlightedText(
                name, QStringLiteral("a"), font, QColor(Qt::yellow), 120, QColor(Qt::black)));
}
BENCHMARK(BM_HighlightedText50Rows)->Unit(benchmark::kMicrosecond);

QString BenchCsvFile()
{
    // Static, so the directory and the file in it last until the program ends, and declared before
    // path because the lambda below uses it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("numbers.csv"));
        QFile out(file);
        // An empty path returned here is kept in the static as well; the file is not tried again.
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        QByteArray content;
        content.reserve(20 * 1024 * 1024);
        QRandomGenerator random(11);
        // Each line, such as "8 (912) 345-67-89" with its newline, takes 18 bytes. The loop stops
        // less than 64 bytes short of the reserved size, so the buffer is never outgrown: it ends
        // at 1,165,081 lines.
        while (content.size() < 20 * 1024 * 1024 - 64) {
            content += "8 (9";
            // 10 + 0..89 gives 10 to 99, always two digits, so no padding is needed and the lines
            // keep one length.
            content += QByteArray::number(10 + random.bounded(90));
            content += ") ";
            content += QByteArray::number(100 + random.bounded(900));
            content += '-';
            content += QByteArray::number(10 + random.bounded(90));
            content += '-';
            content += QByteArray::number(10 + random.bounded(90));
            content += '\n';
        }
        out.write(content);
        return file;
    }();
    return path;
}

void BM_CsvPhoneParser(benchmark::State &state)
{
    // Fetched before the loop, so that writing the file on the first call is not timed.
    const QString path = BenchCsvFile();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // As the parser reads a file: its bytes, not made into text first.
        benchmark::DoNotOptimize(
            QmlApp::CsvPhoneParser::PhoneNumbersOfUtf8(file.readAll(), QStringLiteral("\n")));
    }
}
BENCHMARK(BM_CsvPhoneParser)->Unit(benchmark::kMillisecond);

void BM_PlainLineSplit(benchmark::State &state)
{
    const QString path = BenchCsvFile();
    for (auto _ : state) {
        // Opening and reading are timed here just as in the parser's benchmark, so the two differ
        // only in the work on the bytes.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
}
BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);

} // namespace
