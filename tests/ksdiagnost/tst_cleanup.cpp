/*
 * Runs the pruning functions on real files in a temporary folder and compares what is left on
 * disk. Each table row lists files with a size and an age, writeAged() creates them, and one
 * shared set of limits is applied by CleanUp::Run(). Two further tests call CleanUp::Sentry() and
 * CleanUp::ByCount() directly.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "diagnosttesting.h"
#include "ksdiagnost/server/cleanup.h"
#include "support/capturinglogger.h"

using namespace diagnosttest;
using ks::diagnost::CleanUp;

namespace {

constexpr qint64 kMiB = 1048576;

/// "name:size:minutesAgo" entries.
struct Aged
{
    QString name;
    qint64 size;
    int minutesAgo;
};

} // namespace

// Lets a list of Aged be a column of test data; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Aged>)

class CleanUpTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        QVERIFY(m_dir.remove());
        // Qt Test calls this after every data row too, so no row sees files of the one before.
        m_dir = QTemporaryDir();
    }

    void prunesTheLogsFolder_data()
    {
        QTest::addColumn<QList<Aged>>("files");
        QTest::addColumn<QStringList>("kept");
        // The zips lose a.zip, their oldest; the 7z files are older still but stay, since each
        // pattern is counted by itself.
        QTest::newRow("six zip archives, five kept") << QList<Aged> {
            { "a.zip", 10, 60 }, { "b.zip", 10, 50 }, { "c.zip", 10, 40 }, { "d.zip", 10, 30 },
            { "e.zip", 10, 20 }, { "f.zip", 10, 10 }, { "g.7z", 10, 70 }, { "h.7z", 10, 80 }
        } << QStringList { "b.zip", "c.zip", "d.zip", "e.zip", "f.zip", "g.7z", "h.7z" };
        QTest::newRow("equal times go by name") << QList<Aged> { { "z.zip", 10, 5 },
            { "y.zip", 10, 5 }, { "x.zip", 10, 5 }, { "w.zip", 10, 5 }, { "v.zip", 10, 5 },
            { "u.zip", 10, 5 } } << QStringList { "u.zip", "v.zip", "w.zip", "x.zip", "y.zip" };
        // 15 + 10 MiB passes the limit of 20, so mid.zip goes. old.zip goes as well, although 15 +
        // 5 would just fit: nothing older than the first file over the limit is kept.
        QTest::newRow("archives by size") << QList<Aged> { { "new.zip", 15 * kMiB, 1 },
            { "mid.zip", 10 * kMiB, 2 }, { "old.zip", 5 * kMiB, 3 } }
                                          << QStringList { "new.zip" };
        QTest::newRow("dumps and descriptions counted apart") << QList<Aged> { { "1.dmp", 10, 1 },
            { "2.dmp", 10, 2 }, { "3.dmp", 10, 3 }, { "1.rpt", 10, 1 }, { "2.rpt", 10, 2 },
            { "3.rpt", 10, 3 } } << QStringList { "1.dmp", "1.rpt", "2.dmp", "2.rpt" };
        // 2 + 1 MiB meets the limit of 3 exactly and stays; old.dmp would make it 4. Two dumps are
        // within the count, so size alone decides.
        QTest::newRow("dumps and descriptions sized together") << QList<Aged> {
            { "new.dmp", 2 * kMiB, 1 }, { "new.rpt", 1 * kMiB, 2 }, { "old.dmp", 1 * kMiB, 3 }
        } << QStringList { "new.dmp", "new.rpt" };
        QTest::newRow("other files stay") << QList<Aged> {
            { "kavro.log", 30 * kMiB, 100 }, { "queue.dat", 10, 100 }, { ".hidden.zip", 10, 100 }
        } << QStringList { ".hidden.zip", "kavro.log", "queue.dat" };
    }

    void prunesTheLogsFolder()
    {
        QFETCH(QList<Aged>, files);
        QFETCH(QStringList, kept);
        const QString logs = m_dir.filePath(QStringLiteral("logs"));
        for (const Aged &file : files)
            QVERIFY(writeAged(logs + QLatin1Char('/') + file.name, file.size, file.minutesAgo));

        // Archives: 5 files, 20 MiB; dumps and descriptions: 2 of each, 3 MiB.
        CleanUp::Run(logs, m_dir.filePath(QStringLiteral("sentry")), 5, 20, 2, 3);
        // Hidden files must be listed or .hidden.zip would seem deleted; sorting by name fixes the
        // order the "kept" lists are written in.
        QStringList actual =
            QDir(logs).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(actual, kept);
    }

    void sentryDumpsTakeTheirAttachmentsWithThem()
    {
        const QString database = m_dir.filePath(QStringLiteral("sentry/kavro-solvek"));
        // report-1 is 10 minutes old and report-3 is 30, so a limit of 1 leaves report-1 and the
        // attachment folder of that name.
        for (int i = 1; i <= 3; ++i) {
            const QString id = QStringLiteral("report-%1").arg(i);
            QVERIFY(writeAged(
                database + QStringLiteral("/reports/") + id + QStringLiteral(".dmp"), 100, 10 * i));
            QVERIFY(writeFile(
                database + QStringLiteral("/attachments/") + id + QStringLiteral("/log.txt"), "x"));
        }
        CleanUp::Sentry(database, 1);
        QCOMPARE(names(database + QStringLiteral("/reports")),
            QStringList { QStringLiteral("report-1.dmp") });
        QCOMPARE(names(database + QStringLiteral("/attachments")),
            QStringList { QStringLiteral("report-1") });
    }

    void missingFilesAreOnlyLogged()
    {
        kstest::CapturingLogger log;
        CleanUp::ByCount(m_dir.filePath(QStringLiteral("none")), QStringLiteral("*.zip"), 1);
        QVERIFY(log.contains(QStringLiteral("Files '*.zip' not found!")));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(CleanUpTest)
#include "tst_cleanup.moc"
