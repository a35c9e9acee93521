/*
 * Checks the exchange that gives the tracker its device id and report host before it can send
 * events. The fake service is given its start-up answers first, then the tracker is made and
 * flushed, and the outcome shows in the reports, the log, the stored states and IsDisabled. What
 * the tracker already knows decides most cases: with a stored identity, an unusable or refused
 * answer still leads to a report, while without one it disables the tracker. Temporary failures
 * leave the tracker enabled for another attempt.
 */
#include <QtCore/QSysInfo>
#include <QtTest/QtTest>

#include "trackerfixture.h"

using namespace kstracker_test;
using ks::tracker::Event;
using Response = kstest::HttpServer::Response;

namespace {

// Keeps the order of the request and repeated keys, so that the comparison covers both.
QStringList keys(const AnalyticsService::QueryItems &items)
{
    QStringList result;
    for (const auto &item : items)
        result.append(item.first);
    return result;
}

// Gives the first match. The marker for a missing key tells it from a key with an empty value:
// deviceid is expected to be empty, and would fail here if it were left out.
QString value(const AnalyticsService::QueryItems &items, const QString &key)
{
    for (const auto &item : items) {
        if (item.first == key)
            return item.second;
    }
    return QStringLiteral("<absent>");
}

/// A state that reports to the service but whose start-up data are due for renewal.
AppMetricaState staleState(const TrackerFixture &f)
{
    AppMetricaState state = f.startedState();
    // Zero is far more than a day ago, so the next flush asks for start-up data first. The device
    // id and report host stay usable in case that fails.
    state.startupUpdatedAt = 0;
    return state;
}

} // namespace

/// The start-up exchange: what is asked, how answers are read, and what each failure leads to.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void theRequestCarriesEveryQueryItemInOrder()
    {
        TrackerFixture f;
        // No stored state, as on a first run: the request has no device id to give yet, but
        // already carries the uuid that the tracker stored when it was made.
        auto tracker = f.makeTracker();
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.startupRequests().size(), 1, kWaitMs);

        const HttpServer::Request request = f.service.startupRequests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        const auto query = AnalyticsService::queryItems(request);
        const QStringList expected { "deviceid", "adv_id", "oaid", "yandex_adv_id", "app_set_id",
            "app_set_id_scope", "app_platform", "protocol_version", "analytics_sdk_version_name",
            "model", "manufacturer", "os_version", "screen_width", "screen_height", "screen_dpi",
            "scalefactor", "locale", "device_type", "queries", "query_hosts", "features", "app_id",
            "app_debuggable", "app_version_name", "app_build_number", "detect_locale", "uuid",
            "time", "stat_sending", "rp", "cc", "pc", "app_system_flag", "at", "su", "exta" };
        QCOMPARE(keys(query), expected);
        // Values that the fixture or the tracker's defaults fix. The other parameters are checked
        // only for their presence and place, in the list above. Model and manufacturer have their
        // fallbacks here because SetDeviceInfo is not called.
        const QList<QPair<QString, QString>> values { { "deviceid", "" }, { "adv_id", "" },
            { "app_platform", "android" }, { "protocol_version", "2" },
            { "analytics_sdk_version_name", "8.3.0" }, { "model", "Unknown" },
            { "manufacturer", QSysInfo::kernelType() }, { "screen_width", "1080" },
            { "screen_height", "2400" }, { "screen_dpi", "420" }, { "scalefactor", "2.625" },
            { "locale", "ru_RU" }, { "device_type", "phone" }, { "query_hosts", "2" },
            { "features", "g,h,si,fc,pc,sp" }, { "app_id", f.config.appId },
            { "app_version_name", "1.0.0" }, { "uuid", f.states.first().uuid }, { "exta", "1" } };
        for (const auto &pair : values)
            QCOMPARE(value(query, pair.first), pair.second);

        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        // Setting this header by hand also turns off Qt's own decompression, so the tracker gets
        // the body as it was sent and has to go by the Content-Encoding of the answer.
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("encrypted"));
        QVERIFY(request.header("User-Agent").startsWith("io.appmetrica.analytics/8.3.0.0 ("));
    }

    void theAnswerGivesTheIdentity_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("encrypted") << true;
        QTest::newRow("plain") << false;
    }

    void theAnswerGivesTheIdentity()
    {
        QFETCH(bool, encrypted);
        TrackerFixture f;
        f.service.setIdentity(
            QStringLiteral("issued-device"), f.server.url(QStringLiteral("/r/")).toString());
        // The answer is built in this call, so setIdentity has to come first for it to carry the
        // new device id and host.
        f.service.setStartupResponses({ f.service.startupAnswer(encrypted) });
        auto tracker = f.makeTracker();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        QCOMPARE(f.service.reports().first().request.path(), QStringLiteral("/r/report"));
        QCOMPARE(f.service.reports().first().queryValue(QStringLiteral("deviceid")),
            QStringLiteral("issued-device"));
        // Stored at once, before the report is answered.
        QVERIFY(f.states.size() >= 2);
        const AppMetricaState stored = f.states.at(1);
        QCOMPARE(stored.deviceId, QStringLiteral("issued-device"));
        QCOMPARE(stored.reportHost, f.service.reportHost());
        QVERIFY(stored.startupUpdatedAt >= before &&
            stored.startupUpdatedAt <= QDateTime::currentSecsSinceEpoch());
        QVERIFY(!tracker->IsDisabled());
    }

    // Each row names the text logged when the answer is read and the reason given when the tracker
    // is disabled. The second applies only to a tracker without earlier data.
    void unusableAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("reason");

        QTest::newRow("too short to decrypt")
            << QByteArray(31, 'x') << QByteArray("encrypted")
            << "AppMetrica startup decrypt failedstartup encrypted body is too short"
            << "startup decrypt failed";
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << QByteArray()
                                  << "AppMetrica startup JSON parse failed"
                                  << "startup JSON parse failed";
        // With a capital E the encoding does not match, so the body is taken as plain text and
        // fails as JSON, not in decryption.
        QTest::newRow("encoding compared exactly")
            << QByteArray("encrypted-looking") << QByteArray("Encrypted")
            << "AppMetrica startup JSON parse failed"
            << "startup JSON parse failed";
        // A device id alone is not enough: the empty list of addresses makes the whole answer
        // unusable. The log then quotes the beginning of the body, which the expected text
        // includes.
        QTest::newRow("no report host")
            << QByteArray(
                   R"({"device_id":{"value":"d"},"query_hosts":{"list":{"report":{"urls":[]}}}})")
            << QByteArray() << "AppMetrica startup parse failed{\"device_id\""
            << "startup response has no device id or report host";
    }

    // Gives the same answer to a tracker without start-up data and to one whose data are merely
    // old. The two blocks keep their fixtures apart: the first tracker, server and log are gone
    // before the second begin.
    void unusableAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, encoding);
        QFETCH(QString, logged);
        QFETCH(QString, reason);
        Response answer(200, body);
        if (!encoding.isEmpty())
            answer.header("Content-Encoding", encoding);

        // Without start-up data the tracker gives up for good.
        {
            TrackerFixture f;
            f.service.setStartupResponses({ answer });
            auto tracker = f.makeTracker();
            tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("lost")));
            tracker->Flush();
            QTRY_VERIFY_WITH_TIMEOUT(tracker->IsDisabled(), kWaitMs);
            QVERIFY2(f.log.contains(logged), qPrintable(logged));
            QVERIFY(f.log.contains(QStringLiteral("Disable AppMetrica tracker:") + reason));
            // The event queued before the exchange is discarded when the tracker is disabled.
            QCOMPARE(tracker->QueuedEventCount(), 0);
        }
        // With earlier data it reports to the host it knew.
        {
            TrackerFixture f;
            f.service.setStartupResponses({ answer });
            auto tracker = f.makeTracker(staleState(f));
            tracker->Flush();
            QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
            // The id that startedState puts in, which shows that the unusable answer did not
            // overwrite the stored identity.
            QCOMPARE(f.service.reports().first().queryValue(QStringLiteral("deviceid")),
                QStringLiteral("stored-device"));
            QVERIFY(f.log.contains(logged));
            QVERIFY(!tracker->IsDisabled());
        }
    }

    // The same division as for reports: 404 is final, while 408, 429, 503 and a missing answer are
    // tried again.
    void failedExchanges_data()
    {
        QTest::addColumn<Response>("failure");
        QTest::addColumn<bool>("permanent");

        QTest::newRow("404") << Response(404, "no such application") << true;
        QTest::newRow("408") << Response(408) << false;
        QTest::newRow("429") << Response(429) << false;
        QTest::newRow("503") << Response(503, "maintenance") << false;
        QTest::newRow("time-out") << Response::stall() << false;
    }

    void failedExchanges()
    {
        QFETCH(Response, failure);
        QFETCH(bool, permanent);
        TrackerFixture f;
        // The second answer serves the retry; after the 404 the tracker is disabled and does not
        // ask for it.
        f.service.setStartupResponses({ failure, f.service.startupAnswer(true) });
        // An empty state makes the exchange necessary, and the interval of 100 ms lets the timer
        // repeat it without another Flush.
        auto tracker = f.makeTracker({}, 100);
        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("kept")));
        tracker->Flush();

        if (permanent) {
            QTRY_VERIFY_WITH_TIMEOUT(tracker->IsDisabled(), kWaitMs);
            QVERIFY(f.log.contains(
                QStringLiteral("Disable AppMetrica tracker:startup permanent failure status=404")));
            QVERIFY(f.log.contains(QStringLiteral("AppMetrica startup failed404")));
            return;
        }
        // Retried on a later tick of the send timer, which then reports.
        QTRY_VERIFY_WITH_TIMEOUT(f.service.reports().size() == 1, kWaitMs);
        // The failed request and its repetition. The single report follows the second one, since
        // there is no host to report to before that.
        QCOMPARE(f.service.startupRequests().size(), 2);
        QVERIFY(f.log.contains(QStringLiteral("AppMetrica startup failed")));
        QVERIFY(!tracker->IsDisabled());
    }

    // A 403 ends the attempt for good, yet the tracker stays enabled because its stored device id
    // and host still work. Without them a permanent status disables it, as the 404 row of
    // failedExchanges shows.
    void aPermanentRefusalKeepsEarlierData()
    {
        TrackerFixture f;
        f.service.setStartupResponses({ Response(403) });
        auto tracker = f.makeTracker(staleState(f));
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        QVERIFY(!tracker->IsDisabled());
        QCOMPARE(f.service.reports().first().parameters.deviceId, QStringLiteral("stored-device"));
    }

    void certificatesAreVerified()
    {
        // This certificate is not signed by an authority the tracker trusts, so the connection
        // ends in the handshake and the service never sees a request.
        TrackerFixture f(HttpServer::Tls::SelfSigned);
        auto tracker = f.makeTracker();
        tracker->Flush();
        QTRY_VERIFY_WITH_TIMEOUT(
            f.log.contains(QStringLiteral("AppMetrica startup failed")), kWaitMs);
        QVERIFY(f.log.contains(QStringLiteral("AppMetrica SSL errors, request refused: ")));
        QVERIFY(f.service.startupRequests().isEmpty());
        // Counted as a temporary failure even though there are no start-up data yet.
        QVERIFY(!tracker->IsDisabled()); // tried again later
    }

    // The limit is a day, 86400 seconds. The second row stays 400 seconds below it, so that a slow
    // run cannot push it over; the third is past it from the start.
    void startupDataAreRenewedDaily_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("renewed");
        QTest::newRow("fresh") << qint64(10) << false;
        QTest::newRow("almost a day old") << qint64(86000) << false;
        QTest::newRow("older") << qint64(86402) << true;
    }

    void startupDataAreRenewedDaily()
    {
        QFETCH(qint64, age);
        QFETCH(bool, renewed);
        TrackerFixture f;
        AppMetricaState state = f.startedState();
        state.startupUpdatedAt = QDateTime::currentSecsSinceEpoch() - age;
        auto tracker = f.makeTracker(state);
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        QCOMPARE(f.service.startupRequests().size(), renewed ? 1 : 0);
        // When renewal is due, the report waits for it: the first report already carries the newly
        // issued id, not the stored one.
        QCOMPARE(f.service.reports().first().parameters.deviceId,
            renewed ? AnalyticsService::DefaultDeviceId : QStringLiteral("stored-device"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
