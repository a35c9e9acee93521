// The check of a saved update folder at client start: scanning and verifying a 2,000-file,
// 400 MB tree, next to md5sum over the same files in the same run; and the set operations
// over 5,000 file records. The tree is made once in the temporary folder (set
// KS_BENCH_TREE to keep one between runs).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <memory>

#include "common/logger/logger.h"
#include "ksupdater/file.h"
#include "ksupdater/filescanner.h"
#include "ksupdater/packagediff.h"

namespace {

constexpr int kFiles = 2000;
constexpr qint64 kTreeBytes = 400LL * 1024 * 1024;

struct Tree
{
    QString root;
    QStringList files;
    updater::FileList records;
};

std::unique_ptr<QTemporaryDir> g_dir;
Tree g_tree;

/// 2,000 files in 40 folders; sizes vary around 200 KB and add up to 400 MB.
void MakeTree()
{
    QString root = qEnvironmentVariable("KS_BENCH_TREE");
    if (root.isEmpty()) {
        // Only this branch sets g_dir. With KS_BENCH_TREE the pointer stays null, so nothing
        // deletes the tree at the end and the next run can use it again.
        g_dir = std::make_unique<QTemporaryDir>();
        root = g_dir->path();
    }
    g_tree.root = root;
    // The fixed seed repeats the same sizes in each run, which lets the size check below recognise
    // a kept tree. The block's bytes come first from the same generator, so a block of another
    // length shifts the sizes too.
    QRandomGenerator random(2000);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (char &byte : block)
        byte = char(random.bounded(256));
    const qint64 average = kTreeBytes / kFiles;
    qint64 left = kTreeBytes;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("folder%1/file%2.bin").arg(i % 40).arg(i);
        // With an average of 209,715 bytes, the files before the last get from 104,857 to 314,571
        // bytes.
        const qint64 size =
            i == kFiles - 1 ? left : average / 2 + qint64(random.bounded(int(average)));
        left -= size;
        const QString path = root + QLatin1Char('/') + name;
        g_tree.files.append(path);
        // A missing file counts as size 0 and is written. A file that already has the right size
        // is left as it is, without its content being read.
        if (QFileInfo(path).size() != size) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            for (qint64 written = 0; written < size;) {
                const qint64 piece = qMin<qint64>(block.size(), size - written);
                block[0] = char(i); // no two files alike
                file.write(block.constData(), piece);
                written += piece;
            }
        }
    }
}

updater::FileList Scan(const QString &root)
{
    updater::FileScanner scanner(root);
    QEventLoop loop;
    // Connected before Scan() so that no signal is missed. Either signal ends the loop and Files()
    // is returned both times, so the caller has to judge the outcome by the list. The signal must
    // arrive while exec() runs, as quit() does nothing to a loop that has not started.
    QObject::connect(&scanner, &updater::FileScanner::succesed, &loop, &QEventLoop::quit);
    QObject::connect(&scanner, &updater::FileScanner::failed, &loop, &QEventLoop::quit);
    scanner.Scan();
    loop.exec();
    return scanner.Files();
}

void BM_ScanAndVerifyTree(benchmark::State &state)
{
    for (auto _ : state) {
        const updater::FileList files = Scan(g_tree.root);
        const bool changed = updater::PackageDiff::IsChanged(files, g_tree.records, QString());
        if (changed || files.size() != kFiles)
            state.SkipWithError("the tree does not verify");
    }
    state.SetBytesProcessed(state.iterations() * kTreeBytes);
}

void BM_Md5sumOfTheSameFiles(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess md5sum;
        md5sum.setStandardOutputFile(QProcess::nullDevice());
        md5sum.start(QStringLiteral("md5sum"), g_tree.files);
        if (!md5sum.waitForFinished(-1) || md5sum.exitCode() != 0)
            state.SkipWithError("md5sum failed");
    }
    state.SetBytesProcessed(state.iterations() * kTreeBytes);
}

updater::FileList Records(int count, int offset)
{
    updater::FileList records;
    for (int i = offset; i < offset + count; ++i) {
        // Everything here depends on i alone, so equal indexes give equal records in two lists.
        // For i = 1: folder1/lib1.so, a checksum of 24 zeros and 9e3779b1, 1,000 bytes.
        records.append(updater::File(QStringLiteral("folder%1/lib%2.so").arg(i % 50).arg(i),
            QString::number(quint64(i) * 2654435761ULL, 16).rightJustified(32, QLatin1Char('0')),
            quint64(i) * 1000, QStringLiteral("-rwxr-xr-x"), QString()));
    }
    return records;
}

void BM_SetOperations5000(benchmark::State &state)
{
    const updater::FileList server = Records(5000, 0);
    // Indexes 250 to 5249 against 0 to 4999: 4,750 records are the same on both sides, and each
    // side has 250 that the other lacks.
    const updater::FileList local = Records(5000, 250);
    for (auto _ : state) {
        const updater::PackageDiff diff = updater::PackageDiff::Compute(local, server);
        benchmark::DoNotOptimize(diff.toDownload.size() + diff.toCopy.size());
    }
}

} // namespace

// Real time is needed here: the hashing runs in a child process, whose work does not show in the
// CPU time of the benchmark's thread.
BENCHMARK(BM_Md5sumOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_ScanAndVerifyTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_SetOperations5000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    common::logger::GetLogger()->SetLevel(common::logger::Fatal);
    benchmark::Initialize(&argc, argv);
    MakeTree();
    g_tree.records = Scan(g_tree.root); // also warms the page cache for both contenders
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_dir.reset();
    return 0;
}
