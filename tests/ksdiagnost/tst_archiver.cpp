/*
 * Runs the archiver through a successful job, a job that cannot write its file, a refused job and
 * one that ends with self-deletion. Compress only tells whether a job was accepted; the outcome
 * comes later as the integer of the finished signal, 0 meaning success. The tests therefore attach
 * their spies before calling Compress and let the event loop run until the signal arrives. Each
 * test gets a new home with a log and a settings file to pack.
 */
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "diagnosttesting.h"
#include "ksdiagnost/report/archiver.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using namespace diagnosttest;
using ks::diagnost::Archiver;

class ArchiverTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_logs = m_home->path() + QStringLiteral("/logs");
        QVERIFY(writeFile(m_logs + QStringLiteral("/client.log"), QByteArray(64 * 1024, 'l')));
        QVERIFY(writeFile(m_logs + QStringLiteral("/watchdog.ini"), "[Data]\nd4=secret\n"));
    }

    void cleanup()
    {
        // A job may still be running in the pool; it has to end before the home folder under it is
        // removed.
        QThreadPool::globalInstance()->waitForDone();
        m_home.reset();
    }

    void packsOnceAndPassesTheJobOn()
    {
        // Declared before the archiver so that the archiver's messages are captured from the
        // start.
        kstest::CapturingLogger log;
        Archiver archiver;
        QSignalSpy started(&archiver, &Archiver::started);
        QSignalSpy progress(&archiver, &Archiver::progress);
        QSignalSpy finished(&archiver, &Archiver::finished);
        const QString archive = m_home->path() + QStringLiteral("/out/report.zip");

        QVERIFY(archiver.Compress(
            m_logs, QString(), QString(), QStringLiteral("*.log*;*.ini"), archive));
        // One archiver serves one job: a second request is refused and leaves the first alone.
        QVERIFY(!archiver.Compress(m_logs, QString(), QString(), QStringLiteral("*"),
            m_home->path() + QStringLiteral("/other.zip")));
        QVERIFY(log.contains(QStringLiteral("Already started for archive '%1'.").arg(archive)));

        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(started.size(), 1);
        QVERIFY(!progress.isEmpty());
        // The two arguments of the last progress report are equal: the job ended at its full
        // amount.
        QCOMPARE(progress.last().at(0), progress.last().at(1));
        QCOMPARE(archiver.ArchiveName(), archive);
        QVERIFY(QFileInfo::exists(archive));
        QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/other.zip")));
        QVERIFY(
            log.contains(QStringLiteral("Archivation '%1' finished successfully!").arg(archive)));
        // Settings are never packed, whatever the masks say.
        const QByteArray zip = readFile(archive);
        // A zip stores entry names as plain text even when the contents are compressed, so
        // searching the raw bytes shows what was packed.
        QVERIFY(zip.contains("client.log"));
        QVERIFY(!zip.contains("watchdog.ini"));
    }

    void failureIsLoggedAndForwarded()
    {
        kstest::CapturingLogger log;
        // A file where the archive's folder should be: the archive cannot be written.
        QVERIFY(writeFile(m_home->path() + QStringLiteral("/blocked"), "file"));
        const QString archive = m_home->path() + QStringLiteral("/blocked/report.zip");
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);

        // The job is accepted although it is bound to fail: the blocked target shows up in the
        // result, not in the return value.
        QVERIFY(archiver.Compress(m_logs, QString(), QString(), QStringLiteral("*.log*"), archive));
        QTRY_COMPARE(finished.size(), 1);
        const int result = finished.first().first().toInt();
        QVERIFY(result != 0);
        QVERIFY(log.contains(
            QStringLiteral("Archivation '%1' failed with error=%2!").arg(archive).arg(result)));
    }

    void refusedJobStartsNothing()
    {
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);
        QVERIFY(!archiver.Compress(QString(), QString(), QString(), QStringLiteral("*"),
            m_home->path() + QStringLiteral("/nothing.zip")));
        // Gives a signal that was wrongly queued the chance to arrive before the spy is checked.
        QCoreApplication::processEvents();
        QVERIFY(finished.isEmpty());
    }

    void deletesItselfAfterTheJobWhenAsked()
    {
        // There is no parent that could delete it, so the pointer turns null only if the archiver
        // deletes itself.
        QPointer<Archiver> archiver = new Archiver(nullptr, true);
        QSignalSpy finished(archiver.data(), &Archiver::finished);
        QVERIFY(archiver->Compress(m_logs, QString(), QString(), QStringLiteral("*.log*"),
            m_home->path() + QStringLiteral("/report.zip")));
        QTRY_COMPARE(finished.size(), 1);
        QTRY_VERIFY(archiver.isNull());
    }

private:
    std::unique_ptr<kstest::TempHome> m_home;
    QString m_logs;
};

QTEST_GUILESS_MAIN(ArchiverTest)
#include "tst_archiver.moc"
