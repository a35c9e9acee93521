/*
 * Runs an AppMetricaTracker against a fake analytics service and compares the reports the service
 * decoded with the events that were queued. A test sets up its TrackerFixture and the service's
 * answers, makes the tracker from a stored state, queues events and flushes. Sending runs on the
 * event loop, so results are awaited with the QTRY macros. Two records are compared:
 * f.service.reports() holds what reached the service, f.states what the tracker stored. The second
 * lags behind the first, because the numbering is stored only once a report is accepted, and so it
 * needs a wait of its own.
 */
#include <QtTest/QtTest>

#include "trackerfixture.h"

using namespace kstracker_test;
using ks::tracker::Event;
using Response = kstest::HttpServer::Response;

namespace {

// Keeps order and duplicates, so comparing two results also catches events that were reordered or
// sent twice.
QStringList names(const QList<AnalyticsService::Event> &events)
{
    QStringList result;
    for (const auto &event : events)
        result.append(event.name);
    return result;
}

/// Number within the session and global number of every event.
QList<QPair<quint64, quint64>> numbering(const QList<AnalyticsService::Event> &events)
{
    QList<QPair<quint64, quint64>> result;
    for (const auto &event : events)
        result.append({ event.numberInSession, event.globalNumber });
    return result;
}

// Queues the half-open range from first to first + count: (7, 1250) gives the numbers 7 to 1256.
// It does not flush, but SendEvent can start a report by itself, as the seven events in
// onlyTheEventsSentLeaveTheQueue do.
void queueEvents(AppMetricaTracker &tracker, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        tracker.SendEvent(Event(QStringLiteral("e"), QString::number(i)));
}

// The names under which queueEvents with the same arguments arrives: the two parts of an Event are
// joined by an underscore, so (0, 5) gives e_0 to e_4.
QStringList expectedNames(int first, int count)
{
    QStringList result;
    for (int i = first; i < first + count; ++i)
        result.append(QStringLiteral("e_%1").arg(i));
    return result;
}

} // namespace

/// Reports as the service receives them: what they say, how they are numbered, batched,
/// encrypted and addressed, and what happens to their events when the service refuses them.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void theFirstReportOpensTheSession()
    {
        TrackerFixture f;
        // Five hours in seconds, negative so that the test also shows the sign surviving the
        // encoding. It has to be set before makeTracker.
        f.config.timeZoneOffset = -18000;
        AppMetricaState stored = f.startedState();
        // The number of the last event already accepted. The next one gets 11, so the three events
        // of this report take 11, 12 and 13, and 13 is what must be stored at the end.
        stored.globalEventNumber = 10;
        // The session starts while the tracker is made, so the two clock readings around
        // makeTracker bound its start time without any tolerance.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        auto tracker = f.makeTracker(stored);
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        const AnalyticsService::Report report = f.service.reports().first();
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        // The field numbers present in the message, in order. Comparing the whole list makes an
        // unexpected field fail as well as a missing one.
        QCOMPARE(report.fields, (QList<int> { 3, 4, 11 }));
        QCOMPARE(report.sessions.size(), 1);

        const AnalyticsService::Session session = report.sessions.first();
        // The first state is stored when the tracker is made, before anything is sent, and already
        // holds the id of the new session.
        QCOMPARE(session.id, quint64(f.states.first().sessionId));
        QCOMPARE(session.descriptionFields, (QList<int> { 1, 2, 5 }));
        QVERIFY(
            qint64(session.startTimestamp) >= before && qint64(session.startTimestamp) <= after);
        QCOMPARE(session.timeZone, qint64(-18000));
        QCOMPARE(session.locale, QStringLiteral("ru_RU"));
        QCOMPARE(session.sessionType, 0); // foreground, written although it is the default

        // No event was queued by the test: the tracker opens a session with three events of its
        // own. They precede the queued ones, which is why other tests skip them with mid(3) or
        // begin at index 3.
        QCOMPARE(session.events.size(), 3);
        const quint32 types[] = { 1, 2, 13 };
        for (int i = 0; i < 3; ++i) {
            const auto &event = session.events[i];
            QCOMPARE(event.fields, (QList<int> { 1, 2, 3, 16, 17 }));
            QCOMPARE(event.numberInSession, quint64(i));
            // The opening events carry their position as their time, not a measured one, so the
            // exact comparison holds however slowly the test runs.
            QCOMPARE(event.time, quint64(i));
            QCOMPARE(event.type, types[i]);
            QCOMPARE(event.globalNumber, quint64(11 + i));
            // Equal to the global number, although each of the three types occurs only once here:
            // this field does not count the types separately.
            QCOMPARE(event.numberOfType, quint64(11 + i));
        }

        const AnalyticsService::RequestParameters &parameters = report.parameters;
        QCOMPARE(parameters.fields, (QList<int> { 1, 2, 4, 10, 15, 17, 18, 24 }));
        QCOMPARE(parameters.uuid, stored.uuid);
        QCOMPARE(parameters.deviceId, stored.deviceId);
        QCOMPARE(parameters.appVersionName, QStringLiteral("1.0.0"));
        QVERIFY(!parameters.osVersion.isEmpty());
        QCOMPARE(parameters.locale, QStringLiteral("ru_RU"));
        QVERIFY(!parameters.isRooted);
        QCOMPARE(parameters.appBuildNumber, quint64(1));
        QCOMPARE(parameters.apiKey128, f.config.apiKey);
        // The expected value comes from the tracker's own function, so this checks that the
        // fingerprint is put into the report, not how it is computed.
        QCOMPARE(report.fingerprints,
            QStringList { ks::tracker::appmetrica::AppIdFingerprint(f.config.appId) });

        // Accepted: the state covers the three events.
        QTRY_COMPARE_WITH_TIMEOUT(f.states.last().globalEventNumber, qint64(13), kWaitMs);
    }

    void laterReportsNumberOn()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState());
        tracker->Flush();
        // Waiting here keeps the five events out of the first report, which then holds just the
        // three opening ones.
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        queueEvents(*tracker, 0, 5);
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 2, kWaitMs);

        const auto events = f.service.reports().at(1).events();
        QCOMPARE(names(events), expectedNames(0, 5));
        for (int i = 0; i < 5; ++i) {
            // The opening events took 0 to 2 within the session and 1 to 3 globally, so the first
            // queued event is number 3 in the session and 4 overall.
            QCOMPARE(events[i].numberInSession, quint64(3 + i));
            QCOMPARE(events[i].globalNumber, quint64(4 + i));
            QCOMPARE(events[i].type, 4u);
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.states.last().globalEventNumber, qint64(8), kWaitMs);
    }

    // Times are sent as unsigned seconds since the session start. An event dated an hour before it
    // would come out near -3600 and is sent as 0; one dated 100 seconds ahead keeps its distance.
    void eventTimesCountFromTheSessionStart()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState());
        Event early(QStringLiteral("e"), QStringLiteral("early"));
        early.time = early.time.addSecs(-3600);
        Event late(QStringLiteral("e"), QStringLiteral("late"));
        late.time = late.time.addSecs(100);
        tracker->SendEvent(early);
        tracker->SendEvent(late);
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        const auto session = f.service.reports().first().sessions.first();
        // Indexes 3 and 4 are the two queued events, behind the three that open the session.
        QCOMPARE(session.events.at(3).time, quint64(0));
        QCOMPARE(session.events.at(4).time,
            quint64(late.time.toSecsSinceEpoch() - qint64(session.startTimestamp)));
    }

    // The limit of fifty applies to queued events; the three opening ones travel on top of it. 120
    // events therefore leave as 53, 50 and 20.
    void aBacklogGoesOutInReportsOfFifty()
    {
        TrackerFixture f;
        // Without a stored state the tracker has to finish the start-up exchange before it can
        // report, which gives the backlog time to build up.
        auto tracker = f.makeTracker();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        tracker->Flush(); // the start-up exchange is under way while the events come
        queueEvents(*tracker, 0, 120);
        // Still only the start-up request: 120 queued events do not start a report while that
        // exchange is open.
        QCOMPARE(f.manager.created, 1);

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 3, kWaitMs);
        const auto reports = f.service.reports();
        QCOMPARE(reports[0].events().size(), 3 + 50);
        QCOMPARE(reports[1].events().size(), 50);
        QCOMPARE(reports[2].events().size(), 20);
        QStringList all;
        for (const auto &report : reports)
            all += names(report.events());
        // Joined over all three reports, the names show that nothing is lost, doubled or reordered
        // where one report ends and the next begins.
        QCOMPARE(all.mid(3), expectedNames(0, 120));

        // The first report of an installation is numbered from the clock, the next ones on.
        const qint64 first = reports[0].requestId();
        // Bounds in hundredths of a second: with clock readings of 1000 and 1002 the id has to lie
        // between 100000 and 100200.
        QVERIFY(first >= before * 100 && first <= QDateTime::currentSecsSinceEpoch() * 100);
        QCOMPARE(reports[1].requestId(), first + 1);
        QCOMPARE(reports[2].requestId(), first + 2);
        // The id of the third report is stored once that report is accepted, so the total of 3 +
        // 120 events and the empty queue can be compared right after it without another wait.
        QTRY_COMPARE_WITH_TIMEOUT(f.states.last().requestId, first + 2, kWaitMs);
        QCOMPARE(f.states.last().globalEventNumber, qint64(123));
        QCOMPARE(tracker->QueuedEventCount(), 0);
    }

    // Both spellings of the host must lead to the path /r/report, with exactly one slash before
    // the last part.
    void theRequestIsAddressedAndPacked_data()
    {
        QTest::addColumn<QString>("reportHost");
        QTest::newRow("host ends with a slash") << "/r/";
        QTest::newRow("host without one") << "/r";
    }

    void theRequestIsAddressedAndPacked()
    {
        QFETCH(QString, reportHost);
        TrackerFixture f;
        // Has to come before startedState, so that the state made there already names this host
        // and the tracker reports to it without a start-up exchange.
        f.service.setIdentity(
            AnalyticsService::DefaultDeviceId, f.server.url(reportHost).toString());
        AppMetricaState state = f.startedState();
        // The last id used; the report sent below must carry 42.
        state.requestId = 41;
        auto tracker = f.makeTracker(state);
        // A plus sign, a space, an ampersand and an equals sign would change or split the value if
        // the query were not percent-encoded. The User-Agent header, in contrast, carries the same
        // text unencoded.
        tracker->SetDeviceInfo(QStringLiteral("Model+1 &=x"), QStringLiteral("Maker"));
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        const AnalyticsService::Report report = f.service.reports().first();
        QCOMPARE(report.request.method, QByteArray("POST"));
        QCOMPARE(report.request.path(), QStringLiteral("/r/report"));
        QStringList keys;
        for (const auto &item : report.query)
            keys.append(item.first);
        // Compared as an ordered list, so a parameter that is moved, dropped or repeated fails.
        // Parameters with an empty value must be present too.
        const QStringList expected { "encrypted_request", "deviceid", "uuid",
            "analytics_sdk_version_name", "app_version_name", "app_build_number", "os_version",
            "os_api_level", "analytics_sdk_build_number", "app_debuggable", "locale", "is_rooted",
            "app_framework", "api_key_128", "app_id", "app_platform", "model", "manufacturer",
            "screen_width", "screen_height", "screen_dpi", "scalefactor", "device_type",
            "app_set_id", "app_set_id_scope", "is_main", "request_id", "adv_id",
            "limit_ad_tracking", "oaid", "limit_oaid_tracking", "yandex_adv_id",
            "limit_yandex_adv_id_tracking" };
        QCOMPARE(keys, expected);
        QCOMPARE(report.queryValue("encrypted_request"), QStringLiteral("1"));
        QCOMPARE(report.queryValue("deviceid"), state.deviceId);
        QCOMPARE(report.queryValue("uuid"), state.uuid);
        QCOMPARE(report.queryValue("api_key_128"), f.config.apiKey);
        QCOMPARE(report.queryValue("model"), QStringLiteral("Model+1 &=x"));
        QCOMPARE(report.queryValue("manufacturer"), QStringLiteral("Maker"));
        QCOMPARE(report.queryValue("scalefactor"), QStringLiteral("2.625"));
        // A null QString equals an empty one, so this line alone would also accept a missing item;
        // the list of keys above proves that it is there.
        QCOMPARE(report.queryValue("os_api_level"), QString());
        QCOMPARE(report.requestId(), qint64(42));

        QCOMPARE(report.request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(report.request.header("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(report.request.header("Send-Timezone"), QByteArray("10800"));
        QVERIFY(qAbs(report.request.header("Send-Timestamp").toLongLong() -
                    QDateTime::currentSecsSinceEpoch()) < 60);
        QCOMPARE(report.request.header("User-Agent"),
            QByteArray("io.appmetrica.analytics/8.3.0.0 (Maker Model+1 &=x; android ") +
                report.parameters.osVersion.toUtf8() + ')');

        // 128 bytes of RSA, then whole AES blocks; the fake opened it with its private key.
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        QCOMPARE(report.rsaBlockSize, 128);
        QVERIFY(report.cipherSize > 0 && report.cipherSize % 16 == 0);
        // The two parts fill the body completely, with no length, separator or header around them.
        QCOMPARE(report.request.body.size(), 128 + report.cipherSize);
    }

    void aFailedReportIsSentAgainAsItWas()
    {
        TrackerFixture f;
        f.service.setReportResponses({ Response(500, "oops"), Response(200) });
        // The second argument is the send interval in milliseconds. It is short here so that the
        // timer repeats the failed report without a second Flush.
        auto tracker = f.makeTracker(f.startedState(), 100);
        queueEvents(*tracker, 0, 2);
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 2, kWaitMs);
        const auto failed = f.service.reports().at(0);
        const auto retried = f.service.reports().at(1);
        QCOMPARE(failed.events().size(), 5); // the session-opening events go again
        QCOMPARE(names(retried.events()), names(failed.events()));
        QCOMPARE(numbering(retried.events()), numbering(failed.events()));
        // The events keep their numbers but the request does not: every attempt takes a new id.
        QCOMPARE(retried.requestId(), failed.requestId() + 1);
        QVERIFY(f.log.contains(QStringLiteral("AppMetrica report failed500")));
        // The three opening events and the two queued ones, counted once although they were sent
        // twice.
        QTRY_COMPARE_WITH_TIMEOUT(f.states.last().globalEventNumber, qint64(5), kWaitMs);
        QCOMPARE(tracker->QueuedEventCount(), 0);
    }

    // A 4xx status is final, except 408 and 429, which like 503 and a missing answer only postpone
    // the events.
    void refusals_data()
    {
        QTest::addColumn<Response>("refusal");
        QTest::addColumn<bool>("permanent");
        QTest::newRow("401") << Response(401) << true;
        QTest::newRow("404") << Response(404) << true;
        QTest::newRow("408") << Response(408) << false;
        QTest::newRow("429") << Response(429) << false;
        QTest::newRow("503") << Response(503) << false;
        QTest::newRow("time-out") << Response::stall() << false;
    }

    void refusals()
    {
        QFETCH(Response, refusal);
        QFETCH(bool, permanent);
        TrackerFixture f;
        f.service.setReportResponses({ refusal });
        auto tracker = f.makeTracker(f.startedState());
        queueEvents(*tracker, 0, 3);
        tracker->Flush();

        // For the stalled answer the failure comes from the tracker's own time limit, so kWaitMs
        // has to be longer than that limit.
        QTRY_VERIFY_WITH_TIMEOUT(
            f.log.contains(QStringLiteral("AppMetrica report failed")), kWaitMs);
        QCOMPARE(f.service.reports().size(), 1);
        QCOMPARE(tracker->IsDisabled(), permanent);
        // A permanent refusal empties the queue. After a temporary one the count is 3, not 6: the
        // opening events will be sent again but are not counted as queued.
        QCOMPARE(tracker->QueuedEventCount(), permanent ? 0 : 3);
        if (permanent) {
            QVERIFY(f.log.contains(
                QStringLiteral("Disable AppMetrica tracker:report permanent failure status=") +
                QString::number(refusal.status)));
        }
        QCOMPARE(f.states.size(), 1); // nothing accepted, nothing stored
    }

    // The queue holds 1000 events and drops the oldest. Of 7 + 1250 events, e_0 to e_256 are
    // pushed out, and e_257 to e_1256 remain for twenty more reports of fifty. When the delayed
    // answer arrives, the seven events it covers are no longer queued; removing seven from the
    // front regardless would lose e_257 to e_263.
    void onlyTheEventsSentLeaveTheQueue()
    {
        TrackerFixture f;
        f.service.setReportResponses({ Response(200).delayed(1500), Response(200) });
        auto tracker = f.makeTracker(f.startedState());
        queueEvents(*tracker, 0, 7); // starts a report of these seven
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);

        // While it is answered, overflow pushes its seven and 250 more out of the queue.
        queueEvents(*tracker, 7, 1250);
        QCOMPARE(tracker->QueuedEventCount(), 1000);

        QTRY_VERIFY_WITH_TIMEOUT(f.service.reports().size() == 21, kWaitMs);
        // The last report reaches the service before its answer reaches the tracker, so the queue
        // empties a little later than the reports are counted.
        QTRY_COMPARE_WITH_TIMEOUT(tracker->QueuedEventCount(), 0, kWaitMs);
        QStringList received;
        for (const auto &report : f.service.reports())
            received += names(report.events());
        QCOMPARE(received.mid(3), expectedNames(0, 7) + expectedNames(257, 1000));
    }

    // Quitting with the service out of reach: the tracker does not wait for its time limit.
    void finishingEndsOnceTheServiceIsOutOfReach()
    {
        TrackerFixture f;
        AppMetricaState state = f.startedState();
        // A port nothing listens on: the connection is refused.
        state.reportHost = QStringLiteral("https://127.0.0.1:1/report");
        auto tracker = f.makeTracker(state);
        queueEvents(*tracker, 0, 2);
        QSignalSpy finished(tracker.get(), &ks::tracker::ITracker::finished);
        // This limit has to be longer than kWaitMs, or the wait below could not tell an early end
        // from one caused by the limit.
        tracker->FlushAndFinish(TrackerFixture::kManualIntervalMs);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
        QVERIFY(f.log.contains(QStringLiteral("AppMetrica report failed")));
        QVERIFY(tracker->QueuedEventCount() > 0);
    }

    void anAbortedReportLeavesTheNumbering()
    {
        TrackerFixture f;
        f.service.setReportResponses({ Response(200).delayed(1500), Response(200) });
        auto tracker = f.makeTracker(f.startedState());
        queueEvents(*tracker, 0, 2);
        tracker->Flush();
        // The report must have arrived and still be unanswered when Finish is called, hence the
        // delay of 1500 ms on the first answer.
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);

        // The spy has to exist before Finish(0), which emits the signal during the call; the next
        // check does not run the event loop.
        QSignalSpy finished(tracker.get(), &ks::tracker::ITracker::finished);
        tracker->Finish(0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(tracker->QueuedEventCount(), 2);

        // A finished tracker that is not disabled still sends.
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 2, kWaitMs);
        const auto aborted = f.service.reports().at(0);
        const auto sent = f.service.reports().at(1);
        QCOMPARE(names(sent.events()), names(aborted.events()));
        // Numbers become final only with an accepted answer. The service sees the same five events
        // twice, under the same numbers.
        QCOMPARE(numbering(sent.events()), numbering(aborted.events()));
        // One state from making the tracker and one from the accepted report: the aborted one
        // stores nothing.
        QTRY_COMPARE_WITH_TIMEOUT(f.states.size(), 2, kWaitMs);
        QCOMPARE(f.states.last().globalEventNumber, qint64(5));
    }
};

// Needs only a QCoreApplication, whose event loop drives the network and the timers. The moc
// output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
