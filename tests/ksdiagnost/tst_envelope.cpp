/*
 * Covers the path of a crash from the dying process to the crash service. CrashDump writes a dump
 * when a fatal signal arrives, CrashEnvelope turns a dump and the stored scope into a request, and
 * CrashEnvelopeSender posts the waiting dumps and reports how many were taken and left. The
 * service is a fake on a local HTTPS server, whose authority has to be trusted before anything is
 * sent.
 */
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "common/http/tlstrust.h"
#include "diagnosttesting.h"
#include "ksdiagnost/crashdump.h"
#include "ksdiagnost/crashenvelope.h"
#include "support/fakes/crashreportservice.h"
#include "support/httpserver.h"

using namespace diagnosttest;
using ks::diagnost::CrashEnvelope;
using ks::diagnost::CrashEnvelopeSender;
using kstest::HttpServer;
using kstest::fakes::CrashReportService;

namespace {

// The path has a doubled slash before the project number; EnvelopeUrl() still has to read the
// project as 82 and build /api/82/envelope/.
const QString kEnvelopeTestDsn =
    QStringLiteral("https://0123456789abcdef0123456789abcdef@crash.example.org//82");

} // namespace

class EnvelopeTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<HttpServer>(HttpServer::Tls::Trusted);
        m_service = std::make_unique<CrashReportService>(*m_server);
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        m_manager = std::make_unique<QNetworkAccessManager>();
    }

    void cleanup()
    {
        common::http::TlsTrust::SetExtraCaCertificates({});
        m_manager.reset();
        // The service was built on the server by reference, so it is released first.
        m_service.reset();
        m_server.reset();
    }

    void dataSourceNames_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("envelope");
        QTest::newRow("production")
            << kEnvelopeTestDsn << "https://crash.example.org/api/82/envelope/";
        QTest::newRow("port") << "https://key@dev-crash.example.org:9000/5"
                              << "https://dev-crash.example.org:9000/api/5/envelope/";
        // A refused name comes out as an empty URL: plain http, a missing key and a missing
        // project each make the whole name unusable.
        QTest::newRow("plain http refused") << "http://key@crash.example.org/5"
                                            << "";
        QTest::newRow("no key refused") << "https://crash.example.org/5"
                                        << "";
        QTest::newRow("no project refused") << "https://key@crash.example.org/"
                                            << "";
    }

    void dataSourceNames()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, envelope);
        QCOMPARE(CrashEnvelope::EnvelopeUrl(CrashEnvelope::UsableDsn(dsn)).toString(), envelope);
    }

    void envelopeCarriesScopeAndMinidump()
    {
        // The scope carries the address beside the event data. Build() must leave it out of the
        // event; the envelope's first line has it instead.
        const QJsonObject scope { { "release", "Z.EROROV@5.15.1" },
            { "user", QJsonObject { { "id", "0/42/guid-1" } } },
            { "tags", QJsonObject { { "abonentId", "42" } } }, { "dsn", kEnvelopeTestDsn } };
        // Seven bytes, with a line break among them, to show that the dump is not treated as text
        // lines.
        const QByteArray dump("MDMP\n\x01\x02", 7);
        const QByteArray envelope = CrashEnvelope::Build(scope, dump,
            QStringLiteral("0123456789abcdef0123456789abcdef"), QUrl(kEnvelopeTestDsn));
        // Splitting is good for the first three lines: envelope header, item header and event. The
        // dump has a line break of its own, so it is checked through Parse() further down.
        QList<QByteArray> lines = envelope.split('\n');
        QCOMPARE(QJsonDocument::fromJson(lines.at(0)).object().value("dsn").toString(),
            kEnvelopeTestDsn);
        const QJsonObject item = QJsonDocument::fromJson(lines.at(1)).object();
        QCOMPARE(item.value("type").toString(), QStringLiteral("event"));
        // The length counts the bytes of the event without the line break that ends it.
        QCOMPARE(item.value("length").toInt(), lines.at(2).size());
        // What the service reads back: the scope in the event, the dump byte for byte.
        CrashReportService::Envelope read;
        QVERIFY(CrashReportService::Parse(envelope, read));
        QCOMPARE(read.event.value("user").toObject().value("id").toString(),
            QStringLiteral("0/42/guid-1"));
        QCOMPARE(read.event.value("tags").toObject().value("abonentId").toString(),
            QStringLiteral("42"));
        QCOMPARE(read.event.value("level").toString(), QStringLiteral("fatal"));
        QVERIFY(!read.event.contains("dsn"));
        QCOMPARE(read.minidump, dump);
        QCOMPARE(CrashEnvelope::AuthHeader(QUrl(kEnvelopeTestDsn)),
            QByteArray("Sentry sentry_version=7, sentry_client=kavro-solvek/1.0, "
                       "sentry_key=0123456789abcdef0123456789abcdef"));
    }

    // Each waiting dump goes out as one envelope; a taken one is removed, a refused one stays.
    void senderPostsWaitingDumps_data()
    {
        // "refuse" is the HTTP status the service answers with, 0 meaning that it accepts; "taken"
        // and "left" are the two numbers the finished signal carries.
        QTest::addColumn<int>("refuse");
        QTest::addColumn<bool>("usableDsn");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("left");
        QTest::newRow("taken") << 0 << true << 2 << 0;
        QTest::newRow("server error") << 500 << true << 0 << 2;
        QTest::newRow("no https address") << 0 << false << 0 << 2;
    }

    void senderPostsWaitingDumps()
    {
        QFETCH(int, refuse);
        QFETCH(bool, usableDsn);
        QFETCH(int, taken);
        QFETCH(int, left);
        const QString database = m_dir->filePath(QStringLiteral("sentry"));
        const QString dumps = CrashEnvelope::DumpFolder(database);
        QVERIFY(writeFile(dumps + QStringLiteral("/1-10.dmp"), "first dump"));
        QVERIFY(writeFile(dumps + QStringLiteral("/2-11.dmp"), "second\ndump"));
        // A dump still being written has the extra ending .part. It is neither sent nor counted as
        // left, and it stays in the folder in each row.
        QVERIFY(writeFile(dumps + QStringLiteral("/3-12.dmp.part"), "half written"));
        QUrl dsn = m_service->Dsn();
        // Changing the scheme alone makes the address unusable, so both dumps stay and no request
        // reaches the service.
        if (!usableDsn)
            dsn.setScheme(QStringLiteral("http"));
        const QJsonObject scope { { "dsn", dsn.toString() },
            { "user", QJsonObject { { "id", "7/42/guid" } } },
            { "tags", QJsonObject { { "abonentId", "42" }, { "productId", "7" } } } };
        // The sender takes the address and the user data from this file, so it has to exist before
        // SendPending().
        QVERIFY(writeFile(CrashEnvelope::ScopeFile(database),
            QJsonDocument(scope).toJson(QJsonDocument::Compact)));
        m_service->Refuse(refuse);

        CrashEnvelopeSender sender(m_manager.get(), database);
        QSignalSpy finished(&sender, &CrashEnvelopeSender::finished);
        sender.SendPending();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(finished.first().at(0).toInt(), taken);
        QCOMPARE(finished.first().at(1).toInt(), left);
        QCOMPARE(int(m_service->Envelopes().size()), taken);
        QStringList expected { QStringLiteral("3-12.dmp.part") };
        // The expected names are in sorted order, with the unfinished dump last.
        if (left > 0)
            expected = QStringList { "1-10.dmp", "2-11.dmp" } + expected;
        QCOMPARE(names(dumps), expected);
        if (refuse != 0) {
            // The crash's second announcement (the client's exit) sends no dump again; the
            // next start of the program does.
            m_service->Refuse(0);
            // The service would accept now, yet the same sender reports 0 taken: it remembers
            // which dumps it has tried. A new sender has no such memory and delivers both.
            sender.SendPending();
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
            QCOMPARE(finished.last().at(0).toInt(), 0);
            QVERIFY(m_service->Envelopes().isEmpty());
            CrashEnvelopeSender next(m_manager.get(), database);
            QSignalSpy nextFinished(&next, &CrashEnvelopeSender::finished);
            next.SendPending();
            QTRY_COMPARE_WITH_TIMEOUT(nextFinished.size(), 1, 20000);
            QCOMPARE(nextFinished.first().at(0).toInt(), left);
        }
        // Rows that delivered nothing in the first round have no envelope to look at as the rows
        // below do.
        if (taken == 0)
            return;
        const CrashReportService::Envelope first = m_service->Envelopes().first();
        QCOMPARE(first.minidump, QByteArray("first dump"));
        QCOMPARE(first.contentType, QByteArray("application/x-sentry-envelope"));
        QCOMPARE(first.event.value("user").toObject().value("id").toString(),
            QStringLiteral("7/42/guid"));
        QCOMPARE(first.event.value("tags").toObject().value("productId").toString(),
            QStringLiteral("7"));
        // Envelopes arrive in the order of the dump names, and the line break inside the second
        // dump is still there.
        QCOMPARE(m_service->Envelopes().at(1).minidump, QByteArray("second\ndump"));
    }

    // A process that dies of a fatal signal leaves a whole dump and still dies of it.
    void fatalSignalLeavesADump()
    {
        const QString folder = m_dir->filePath(QStringLiteral("dumps"));
        // The crash happens in a forked child, so the test process survives to look at the result.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (ks::diagnost::CrashDump::Install(folder))
                ::raise(SIGABRT);
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        // The handler must let the signal take effect after writing, so that the parent sees the
        // true cause of death.
        QCOMPARE(WTERMSIG(status), SIGABRT);
        const QStringList dumps = QDir(folder).entryList(QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(dumps.first().endsWith(QStringLiteral("-%1.dmp").arg(child)));
        const QByteArray dump = readFile(QDir(folder).filePath(dumps.first()));
        // SIGABRT is signal 6. The process id stands both here and at the end of the file name,
        // which ties the dump to the child.
        QVERIFY(dump.startsWith("KSDUMP 1\nsignal: 6\npid: " + QByteArray::number(child)));
        QVERIFY(dump.contains("backtrace:\n"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<CrashReportService> m_service;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

QTEST_GUILESS_MAIN(EnvelopeTest)

#include "tst_envelope.moc"
