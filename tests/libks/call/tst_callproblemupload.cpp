/*
 * Sends one call problem report through the real reporter to a local HTTPS server and reads back
 * what arrived. The call section is made from a single prepared call, passed in as user info, and
 * travels inside a zip archive. The test unpacks that archive, finds the section in comment.txt
 * and compares its fields with the input. Uploading and unpacking are both asynchronous, so each
 * is awaited before its result is used.
 */
#include "callhistoryfixture.h"

#include "common/http/tlstrust.h"
#include "ksarchiver/archiver.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/ireporter.h"
#include "libks/call/callproblemreport.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QThreadPool>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using kstest::HttpServer;
using kstest::fakes::ReportUpload;

/// A user's report of a call problem, with the call section this client makes, as the report
/// server receives it.
class TestCallProblemUpload : public QObject
{
    Q_OBJECT

private slots:
    // Runs after the test function even when a check has ended it early. Pool work is finished
    // first, and only then are the extra certificates dropped, since they are set for the whole
    // process.
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        common::http::TlsTrust::SetExtraCaCertificates({});
    }

    void reportServerReceivesTheCallSection()
    {
        kstest::TempHome home;
        const QString data = home.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(data + QStringLiteral("/logs")));
        QFile log(data + QStringLiteral("/logs/kavro-solvek.log"));
        QVERIFY(log.open(QIODevice::WriteOnly) && log.write("the client's log\n") > 0);
        // Closed so that the text is flushed to disk before the reporter is pointed at this
        // directory.
        log.close();

        callhistory::CallSpec call;
        call.sid = QStringLiteral("c1");
        call.contextId = 31337;
        call.extra = QJsonObject { { QStringLiteral("switchId"), 9 },
            { QStringLiteral("leftCallId"), QStringLiteral("left-1") },
            { QStringLiteral("rightCallId"), QStringLiteral("right-1") } };
        ks::gui::callcard::CallProblemReportInput input;
        input.deviceId = QStringLiteral("device-guid");
        input.sipId = QStringLiteral("alice@sip.invalid");
        // Core value 2 leaves the transport to the account, so the TCP checked at the end comes
        // from the flag on the next line.
        input.coreTransport = 2;
        input.accountUsesTcp = true;
        input.calls = { callhistory::MakeCall(call) };
        // The context equals the call's contextId. With another one the codec would be reported as
        // null and the opus check below would fail.
        input.lastCall = { 31337, QStringLiteral("opus") };
        const QString section = ks::gui::callcard::MakeCallProblemReport(input);

        HttpServer server(HttpServer::Tls::Trusted);
        ReportUpload endpoint(server, QStringLiteral("2026-22"));
        // Makes the client accept the test server's certificate, and so has to be set before the
        // upload starts.
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        QNetworkAccessManager manager;
        auto reports = ks::diagnost::Diagnost::CreateCrashGenerationServer(&manager,
            QStringLiteral("call-problem"), data + QStringLiteral("/logs"),
            data + QStringLiteral("/cache"), data + QStringLiteral("/sentry/kavro-solvek"));
        reports->SetIdleTimeout(-1);
        reports->SetUrl(endpoint.BaseUrl());
        ks::diagnost::IReporter *report = reports->NewReport({}, QString(), this);
        QVERIFY(report);
        // The flag given as "1" shows up as isCallProblem=true in the query. The description is
        // expected later as errorText inside the call section, next to the parts made above.
        report->SetUserInfo({ { QStringLiteral("is_call_problem"), QStringLiteral("1") },
            { QStringLiteral("problem_desc"), QStringLiteral("No sound") },
            { QStringLiteral("call_info"), section } });
        report->Start();
        report->Send();
        QTRY_COMPARE_WITH_TIMEOUT(endpoint.Uploads().size(), 1, 30000);
        const ReportUpload::Upload upload = endpoint.Uploads().first();
        QVERIFY2(upload.rawQuery.contains(QLatin1String("isCallProblem=true")),
            qPrintable(upload.rawQuery));

        // The comment inside the uploaded archive carries the section.
        const QString archive = home.path() + QStringLiteral("/upload.zip");
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(upload.content) > 0);
        // Closed before unpacking, because the archiver opens the file by its path and must find
        // all of the bytes there.
        file.close();
        ks::archiver::Archiver unpacker;
        // The spy is connected before Extract so that a quick finish cannot be missed.
        QSignalSpy unpacked(&unpacker, &ks::archiver::Archiver::finished);
        QVERIFY(unpacker.Extract(archive, home.path() + QStringLiteral("/out"), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(unpacked.count(), 1, 30000);
        QString comment;
        // Searches subdirectories too, so the test does not depend on where in the archive the
        // comment lies. If there is none, the text stays empty, the search below gives -1 and the
        // check on it fails.
        QDirIterator it(home.path() + QStringLiteral("/out"), { QStringLiteral("comment.txt") },
            QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext()) {
            QFile text(it.next());
            QVERIFY(text.open(QIODevice::ReadOnly));
            comment = QString::fromUtf8(text.readAll());
        }
        const int at = int(comment.indexOf(QLatin1String("callInfo: ")));
        QVERIFY2(at >= 0, qPrintable(comment));
        // The marker "callInfo: " is 10 characters long, hence at + 10. Everything after it is
        // parsed as one JSON document, so the section has to be the last thing in the comment:
        // trailing text would make the parse fail and leave an empty object.
        const QJsonObject sent =
            QJsonDocument::fromJson(comment.mid(at + 10).trimmed().toUtf8()).object();
        const QJsonObject user = sent.value(QStringLiteral("user")).toObject();
        const QJsonObject settings = sent.value(QStringLiteral("settings")).toObject();
        const QJsonObject callInfo = sent.value(QStringLiteral("call")).toObject();
        // This key is not among the values given to MakeCallProblemReport; its text is the
        // problem_desc from the user info, so it shows that the two were merged on the way.
        QCOMPARE(sent.value(QStringLiteral("errorText")), QJsonValue("No sound"));
        QCOMPARE(user.value(QStringLiteral("sipId")), QJsonValue("alice@sip.invalid"));
        QCOMPARE(user.value(QStringLiteral("osType")), QJsonValue(ks::gui::callcard::GetOsType()));
        QVERIFY(user.value(QStringLiteral("osType")) != QJsonValue("Windows"));
        QCOMPARE(settings.value(QStringLiteral("sipProtocol")), QJsonValue("TCP"));
        // The number 31337 given in the call comes back as text.
        QCOMPARE(callInfo.value(QStringLiteral("contextId")), QJsonValue("31337"));
        QCOMPARE(callInfo.value(QStringLiteral("codec")), QJsonValue("opus"));
        QCOMPARE(callInfo.value(QStringLiteral("callIdLeft")), QJsonValue("left-1"));
        // The reporter is deleted before the server object that created it.
        delete report;
        reports.reset();
    }
};

QTEST_MAIN(TestCallProblemUpload)
#include "tst_callproblemupload.moc"
