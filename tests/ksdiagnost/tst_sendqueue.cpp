/*
 * Checks how a SendQueue admits reports, limits and paces them, and carries them over to its next
 * run in an encrypted XML file. Admit() writes a small archive, creates a report through the queue
 * and calls Send(), which is the step that enters it; NewReport() alone does not. A restart is
 * played by destroying the queue and making another one on the same folder, whose Init() reads
 * queue.dat. Other tests write that file by hand to see which entries are taken, and
 * QueueDocument's conversion to and from XML is tested directly.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "common/tools/aes.h"
#include "diagnosttesting.h"
#include "ksdiagnost/ireporter.h"
#include "ksdiagnost/server/queuedocument.h"
#include "ksdiagnost/server/sendqueue.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using namespace diagnosttest;
using namespace ks::diagnost;

namespace {

using Items = QList<QueueDocument::Item>;

// Builds the entry expected for one report. The path is inserted last, so it wins over a "file"
// key that is already among the values.
QueueDocument::Item item(const QString &file, const QMap<QString, QString> &values = {})
{
    QueueDocument::Item entries = values;
    entries.insert(QStringLiteral("file"), file);
    return entries;
}

} // namespace

class SendQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_logs = m_home->path() + QStringLiteral("/logs");
        QVERIFY(QDir().mkpath(m_logs));
        // The queue is built on an empty folder and not initialized, so a test can still put a
        // queue.dat in place before it calls Init().
        m_queue = NewQueue();
    }

    void cleanup()
    {
        // The queue goes first, as it works with files in the folder that the home provides.
        m_queue.reset();
        m_home.reset();
    }

    void fifthReportPushesOutTheOldest()
    {
        kstest::CapturingLogger log;
        // Guarded pointers, since a report that was pushed out may be deleted while the test still
        // refers to it.
        QList<QPointer<IReporter>> reports;
        for (int i = 0; i < 5; ++i)
            reports.append(Admit(QStringLiteral("r%1.zip").arg(i)));
        // The default capacity is 4. The fifth Send() takes effect at once, without a turn of the
        // event loop, so r0 is already gone here and r1 to r4 remain.
        QCOMPARE(m_queue->Count(), 4u);
        QVERIFY(log.contains(QStringLiteral("Report '%1/r0.zip' removed from queue.").arg(m_logs)));
        QVERIFY(!m_queue->Reports().contains(reports.first().data()));
        QCOMPARE(m_queue->Reports().last(), reports.last().data());
        // The oldest is told to abort and ends.
        QSignalSpy finished(reports.first().data(), &IReporter::finished);
        QTRY_COMPARE(finished.count(), 1);
    }

    void onlyTheNewestRetryAtThePace()
    {
        // The capacity is raised first because it caps the number of sending reports: asking for
        // 10 gives 6.
        m_queue->SetMaxCount(6);
        m_queue->SetMaxSending(10);
        QCOMPARE(m_queue->MaxSending(), 6u);
        m_queue->SetMaxSending(4);
        for (int i = 0; i < 6; ++i)
            Admit(QStringLiteral("r%1.zip").arg(i));
        const QList<IReporter *> reports = m_queue->Reports();
        QCOMPARE(reports.size(), 6);
        // Reports() lists the oldest first. With 6 admitted and 4 allowed to send, the first 6 - 4
        // = 2 are parked and the rest keep the default pace of 60.
        QCOMPARE(reports.at(0)->RetryTimeout(), SendQueue::kParkedTimeout);
        QCOMPARE(reports.at(1)->RetryTimeout(), SendQueue::kParkedTimeout);
        for (int i = 2; i < 6; ++i)
            QCOMPARE(reports.at(i)->RetryTimeout(), 60u);

        // A new pace reaches every admitted report, the parked ones too.
        m_queue->SetSendingTimeout(45);
        for (IReporter *report : reports)
            QCOMPARE(report->RetryTimeout(), 45u);
        // Lowering the capacity drops the oldest.
        m_queue->SetMaxCount(2);
        QCOMPARE(m_queue->Count(), 2u);
        // The cap is applied again when the capacity falls, so the 4 set above becomes 2.
        QCOMPARE(m_queue->MaxSending(), 2u);
    }

    void queueSurvivesARestart()
    {
        const QMap<QString, QString> info = { { QStringLiteral("email"), QStringLiteral("a@b.c") },
            { QStringLiteral("auth"), QStringLiteral("ENCRYPTED-AUTH") },
            { QStringLiteral("log_request_id"), QStringLiteral("77") } };
        Admit(QStringLiteral("first.zip"), info);
        Admit(QStringLiteral("second.zip"));
        // Send() is not called on this one, so it must be absent from the file: two items are
        // expected there, not three.
        NewReport(QStringLiteral("never-sent.zip"));
        // Destroying the queue ends the first run. The reports go with it, and what is left of
        // them is queue.dat.
        m_queue.reset();

        const QueueDocument::Parsed saved =
            QueueDocument::FromXml(QueueDocument::Decrypt(readFile(QueueFile())));
        QCOMPARE(saved.status, QueueDocument::Parsed::Ok);
        QCOMPARE(saved.items.size(), 2);
        QCOMPARE(saved.items.first(), item(m_logs + QStringLiteral("/first.zip"), info));

        m_queue = NewQueue();
        // The address and the headers are set before Init(), so they are in place when the reports
        // are created from the file.
        m_queue->SetUrl(QUrl(QStringLiteral("https://files.example/")));
        m_queue->SetHeaders({ { QStringLiteral("Authorization"), QStringLiteral("Bearer x") } });
        QVERIFY(m_queue->Init());
        // The queue can be initialized once; a second call is refused and so cannot load the same
        // reports twice.
        QVERIFY(!m_queue->Init());
        const QList<IReporter *> reloaded = m_queue->Reports();
        QCOMPARE(reloaded.size(), 2);
        QCOMPARE(reloaded.first()->ArchivePath(), m_logs + QStringLiteral("/first.zip"));
        QCOMPARE(reloaded.first()->UserInfo(), info);
        // The client info is not in the file, so a reloaded report has none.
        QVERIFY(!reloaded.first()->ClientInfo());
        QVERIFY(reloaded.first()->AutoDelete());
        // What the file does not keep comes from the queue of this run.
        QCOMPARE(reloaded.first()->Url(), QUrl(QStringLiteral("https://files.example/")));
        QCOMPARE(reloaded.first()->Headers().value(QStringLiteral("Authorization")),
            QStringLiteral("Bearer x"));
    }

    void savedQueueKeepsNoSecretInTheLog()
    {
        // The logger is in place before the report is admitted, so that it hears both the saving
        // and the loading.
        kstest::CapturingLogger log;
        Admit(QStringLiteral("a.zip"),
            { { QStringLiteral("auth"), QStringLiteral("ENCRYPTED-AUTH") },
                { QStringLiteral("email"), QStringLiteral("anna@example.org") } });
        m_queue.reset();
        m_queue = NewQueue();
        QVERIFY(m_queue->Init());
        QVERIFY(!log.anyContains(QStringLiteral("ENCRYPTED-AUTH")));
        QVERIFY(!log.anyContains(QStringLiteral("anna@example.org")));
        // The address is part of the saved entry, but the file is encrypted, so its plain text
        // must not be found in it.
        QVERIFY(!readFile(QueueFile()).contains("anna@example.org"));
    }

    void loadReadsWhatIsThereAndDropsTheRest_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("archives");
        QTest::addColumn<QString>("logLine");
        // The at sign stands for the logs folder, whose path is known only when the test runs. An
        // empty log line means that no message is asked for.
        QTest::newRow("only a file")
            << QByteArray("<queue><item><file>@/a.zip</file></item></queue>")
            << QStringList { "a.zip" } << QString();
        // What counts is the file element inside, not the name of the entry: "entry" is read like
        // "item", while elements without a file are passed over.
        QTest::newRow("empty items and other siblings")
            << QByteArray("<queue><other/><item/><item><file>@/a.zip</file></item>"
                          "<entry><file>@/b.zip</file></entry></queue>")
            << QStringList { "a.zip", "b.zip" } << QString();
        QTest::newRow("missing archive")
            << QByteArray("<queue><item><file>@/gone.zip</file></item></queue>") << QStringList()
            << QStringLiteral("does not exists!");
        QTest::newRow("archive outside the logs folder")
            << QByteArray("<queue><item><file>@/../outside.zip</file></item></queue>")
            << QStringList() << QStringLiteral("is not in the logs folder");
        QTest::newRow("another root")
            << QByteArray("<list><item><file>@/a.zip</file></item></list>") << QStringList()
            << QStringLiteral("Failed to get root(queue) element in XML");
        QTest::newRow("not XML") << QByteArray("<queue><item>") << QStringList()
                                 << QStringLiteral("Can't set XML content!");
        QTest::newRow("no items") << QByteArray("<queue/>") << QStringList()
                                  << QStringLiteral("Loaded queue is empty!");
    }

    void loadReadsWhatIsThereAndDropsTheRest()
    {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, archives);
        QFETCH(QString, logLine);
        // outside.zip is really created, so its row fails for the place of the file and not
        // because it is missing. gone.zip is left out on purpose.
        for (const char *name : { "a.zip", "b.zip", "../outside.zip" })
            QVERIFY(writeFile(m_logs + QLatin1Char('/') + QLatin1String(name), "zip"));
        document.replace('@', m_logs.toUtf8());
        QByteArray encrypted;
        // The document is encrypted with the cipher that the queue reads with, so the load reaches
        // the XML and does not stop at the decryption.
        tools::cipher::AES::encrypt(document, encrypted);
        QVERIFY(writeFile(QueueFile(), encrypted));

        kstest::CapturingLogger log;
        // Init() succeeds for every row, even when nothing could be loaded; a bad file costs its
        // entries but does not stop the queue.
        QVERIFY(m_queue->Init());
        QStringList loaded;
        for (IReporter *report : m_queue->Reports())
            loaded.append(QFileInfo(report->ArchivePath()).fileName());
        QCOMPARE(loaded, archives);
        if (!logLine.isEmpty())
            QVERIFY2(log.contains(logLine), qPrintable(logLine));
    }

    void fileSizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("logLine");
        // The limit is exclusive: a file of exactly this size is already refused, before its
        // content is looked at.
        QTest::newRow("at the limit")
            << int(QueueDocument::kMaxFileSize) << QStringLiteral("File is too large!");
        // Read (and found not to be a document) one cipher block below the limit.
        QTest::newRow("below it") << int(QueueDocument::kMaxFileSize - 16)
                                  << QStringLiteral("Can't set XML content!");
    }

    void fileSizeLimit()
    {
        QFETCH(int, size);
        QFETCH(QString, logLine);
        QVERIFY(writeFile(QueueFile(), QByteArray(size, 'q')));
        kstest::CapturingLogger log;
        QVERIFY(m_queue->Init());
        QVERIFY(log.contains(logLine));
        QCOMPARE(m_queue->Count(), 0u);
    }

    void documentRoundTrips()
    {
        // Cyrillic letters and markup characters show that the text is encoded and escaped on the
        // way out and restored on the way in.
        const Items items = { item(QStringLiteral("/l/a.zip"),
                                  { { QStringLiteral("fio"), QStringLiteral("Анна <&>") } }),
            item(QStringLiteral("/l/b.zip")) };
        const QByteArray xml = QueueDocument::ToXml(items);
        // By map order "file" would come before "fio", so this start also shows that the path is
        // not written first.
        QVERIFY(xml.startsWith("<queue>\n <item>\n  <fio>"));
        QCOMPARE(QueueDocument::FromXml(xml).items, items);
        // A key that cannot be an element name is left out rather than breaking the file.
        const Items odd = { item(
            QStringLiteral("/l/c.zip"), { { QStringLiteral("bad key"), "1" } }) };
        QCOMPARE(QueueDocument::FromXml(QueueDocument::ToXml(odd)).items,
            Items { item(QStringLiteral("/l/c.zip")) });
    }

private:
    // Each call uses the same folders, which is what lets a second queue find the file of the
    // first.
    std::unique_ptr<SendQueue> NewQueue()
    {
        return std::make_unique<SendQueue>(nullptr, m_logs,
            m_home->path() + QStringLiteral("/cache"), m_home->path() + QStringLiteral("/reports"));
    }

    QString QueueFile() const { return m_logs + QStringLiteral("/queue.dat"); }

    // Creates the archive and a report for it that the queue owns but has not admitted. The file
    // has to exist, as a reload drops entries whose archive is missing.
    IReporter *NewReport(const QString &archive)
    {
        const QString path = m_logs + QLatin1Char('/') + archive;
        writeFile(path, "zip");
        return m_queue->NewReport(IClientInfoPtr(), path, m_queue.get());
    }

    /// A report with an archive whose sending has begun; checked before the event loop runs.
    IReporter *Admit(const QString &archive, const QMap<QString, QString> &info = {})
    {
        IReporter *report = NewReport(archive);
        // The info is set before Send(), so it is already there when the queue takes the report
        // in.
        report->SetUserInfo(info);
        report->Send();
        return report;
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QString m_logs;
    std::unique_ptr<SendQueue> m_queue;
};

QTEST_GUILESS_MAIN(SendQueueTest)
#include "tst_sendqueue.moc"
