// ParseHtml of a 512 KiB head, next to one QRegularExpression pass of "<meta(.*?)>" over it.
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>

#include <benchmark/benchmark.h>

#include "libks/webpreview/impl/htmlparser.h"

namespace {

// Builds a head of about 512 KiB from numbered pairs of a meta and a link tag. The og:title tag
// comes last, so a reader has to get through all the others before it meets it.
QByteArray Head()
{
    QByteArray head = "<html><head><title>Bench</title>\n";
    int i = 0;
    while (head.size() < 512 * 1024 - 128) {
        head += "<meta name=\"k" + QByteArray::number(i) + "\" content=\"value " +
            QByteArray::number(i) + "\">\n<link rel=\"stylesheet\" href=\"/s" +
            QByteArray::number(i) + ".css\">\n";
        ++i;
    }
    head += "<meta property=\"og:title\" content=\"T\"></head><body></body></html>";
    return head;
}

void BM_ParseHtml(benchmark::State &state)
{
    const QByteArray head = Head();
    for (auto _ : state) {
        // A new map for each run, so no run finds entries left by the one before.
        QMap<QString, QString> map;
        ks::webpreview::ParseHtml(head, "utf-8", map);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseHtml)->Unit(benchmark::kMillisecond);

void BM_OneRegexPass(benchmark::State &state)
{
    // Decoded once, outside the timing, whereas ParseHtml is handed the raw bytes and a charset
    // name.
    const QString text = QString::fromUtf8(Head());
    const QRegularExpression meta(
        QStringLiteral("<meta(.*?)>"), QRegularExpression::CaseInsensitiveOption);
    for (auto _ : state) {
        int count = 0;
        // The lazy group ends each match at the first ">", so every meta tag counts once and the
        // link tags are passed over.
        for (auto it = meta.globalMatch(text); it.hasNext(); it.next())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_OneRegexPass)->Unit(benchmark::kMillisecond);

} // namespace
