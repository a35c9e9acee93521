#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include "kstracker/trackerfactory.h"
#include "trackerfixture.h"

using namespace kstracker_test;
using ks::tracker::Event;
using ks::tracker::ScreenView;

using Params = QMap<QString, QVariant>;

namespace {

bool isHex(const QString &text, int length)
{
    return QRegularExpression(QStringLiteral("^[0-9a-f]{%1}$").arg(length)).match(text).hasMatch();
}

/// The events of every report received, session-opening ones left out.
QList<AnalyticsService::Event> queuedEventsReceived(const AnalyticsService &service)
{
    QList<AnalyticsService::Event> events;
    for (const auto &report : service.reports()) {
        for (const auto &event : report.events()) {
            if (event.type != 1 && event.type != 2 && event.type != 13)
                events.append(event);
        }
    }
    return events;
}

} // namespace

/// What the tracker queues, how the queue is bounded and flushed, how a stored state is taken
/// over, and how the tracker finishes or gives up.
class TestQueue : public QObject
{
    Q_OBJECT

private slots:
    void factoryHandsOverTheStateBeforeReturning()
    {
        TrackerFixture f;
        QList<AppMetricaState> seen;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QSharedPointer<ks::tracker::ITracker> tracker = ks::tracker::CreateAppMetricaTracker(
            &f.manager, f.config, {}, [&](const AppMetricaState &state) { seen.append(state); });
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        QVERIFY(tracker);
        QVERIFY(!tracker->parent());
        QCOMPARE(seen.size(), 1);
        QVERIFY(isHex(seen.first().uuid, 32));
        QCOMPARE(seen.first().startupStateKeyHash,
            ks::tracker::appmetrica::StartupStateKeyHash(f.config));
        QVERIFY(seen.first().sessionId >= before && seen.first().sessionId <= after);
        QVERIFY(!tracker->IsFinishing());

        // No callback at all is fine too.
        QVERIFY(ks::tracker::CreateAppMetricaTracker(&f.manager, f.config, {}, {}));
    }

    void unconfiguredTrackerDisablesItself_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("network manager") << "manager";
        QTest::newRow("API key") << "apiKey";
        QTest::newRow("application id") << "appId";
        QTest::newRow("start-up host") << "startupHost";
        QTest::newRow("public key") << "reportPublicKey";
    }

    void unconfiguredTrackerDisablesItself()
    {
        QFETCH(QString, missing);
        TrackerFixture f;
        if (missing == QLatin1String("apiKey"))
            f.config.apiKey.clear();
        else if (missing == QLatin1String("appId"))
            f.config.appId.clear();
        else if (missing == QLatin1String("startupHost"))
            f.config.startupHost.clear();
        else if (missing == QLatin1String("reportPublicKey"))
            f.config.reportPublicKey.clear();
        AppMetricaTracker tracker(
            missing == QLatin1String("manager") ? nullptr : &f.manager, f.config, {}, {});
        tracker.SendEvent(Event(QStringLiteral("main"), QStringLiteral("start")));
        QCOMPARE(tracker.QueuedEventCount(), 1);

        tracker.Flush();
        QVERIFY(tracker.IsDisabled());
        QVERIFY(
            f.log.contains(QStringLiteral("Disable AppMetrica tracker:tracker is not configured")));
        QCOMPARE(tracker.QueuedEventCount(), 0);
        QCOMPARE(f.manager.created, 0);

        // Events are dropped from now on, and the tracker can still finish.
        tracker.SendEvent(Event(QStringLiteral("main"), QStringLiteral("again")));
        QCOMPARE(tracker.QueuedEventCount(), 0);
        QSignalSpy finished(&tracker, &ks::tracker::ITracker::finished);
        tracker.Finish(5000);
        QCOMPARE(finished.size(), 1);
    }

    void eventsAndScreenViewsAreNamed()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState());
        tracker->SendEvent(
            Event(QStringLiteral("main"), QStringLiteral("appCrash"), QString(), QVariant()));
        tracker->SendEvent(Event(QString(), QStringLiteral("login"), QStringLiteral("sso"), 3));
        tracker->SendEvent(Event(QString(), QString(), QStringLiteral("ignored")));
        tracker->SendEvent(
            Event(QStringLiteral("call"), QStringLiteral("end"), QStringLiteral("mine"), QVariant(),
                Params { { QStringLiteral("label"), QStringLiteral("theirs") } }));
        tracker->SendScreenView(
            ScreenView(QStringLiteral("dialer"), Params { { QStringLiteral("a"), 1 } }));
        tracker->SendScreenView(ScreenView(QString()));
        QCOMPARE(tracker->QueuedEventCount(), 4);
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        const auto events = queuedEventsReceived(f.service);
        QCOMPARE(events.size(), 4);
        const QStringList names { "main_appCrash", "login", "call_end", "screenview_dialer" };
        const QList<QByteArray> values { "{}", R"({"label":"sso","value":3})",
            R"({"label":"theirs"})", R"({"a":1})" };
        for (int i = 0; i < events.size(); ++i) {
            QCOMPARE(events[i].name, names[i]);
            QCOMPARE(events[i].value, values[i]);
            QCOMPARE(events[i].type, 4u);
        }
    }

    void profileAttributesAreQueuedOncePerValue()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState());
        tracker->SetProductId(QStringLiteral("vpbx"));
        tracker->SetProductId(QStringLiteral("vpbx"));
        tracker->SetAbonentId(QString());
        tracker->SetAbonentId(QStringLiteral("абонент-1"));
        tracker->SetDeviceId(QStringLiteral("chat-device"));
        tracker->SetProductId(QStringLiteral("other"));
        QCOMPARE(tracker->QueuedEventCount(), 4);
        tracker->Flush();

        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        const auto events = queuedEventsReceived(f.service);
        QCOMPARE(events.size(), 4);
        const QList<QPair<QByteArray, QByteArray>> expected { { "productID", "vpbx" },
            { "abonentID", QStringLiteral("абонент-1").toUtf8() }, { "deviceId", "chat-device" },
            { "productID", "other" } };
        for (int i = 0; i < events.size(); ++i) {
            const auto &event = events[i];
            QCOMPARE(event.type, 20u);
            QVERIFY(!event.has(4)); // no name
            const auto attributes = event.profile();
            QCOMPARE(attributes.size(), 1);
            const auto &attribute = attributes.first();
            QCOMPARE(attribute.name, expected[i].first);
            QCOMPARE(attribute.type, 0); // STRING, written although it is the default
            QCOMPARE(attribute.metaInfoFields, (QList<int> { 1, 2 }));
            QVERIFY(!attribute.setIfUndefined && !attribute.reset);
            QCOMPARE(attribute.valueFields, QList<int> { 1 });
            QCOMPARE(attribute.stringValue, expected[i].second);
        }
    }

    void theSeventhEventStartsASend()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState());
        for (int i = 0; i < 6; ++i)
            tracker->SendEvent(Event(QStringLiteral("e"), QString::number(i)));
        QCOMPARE(f.manager.created, 0);
        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("6")));
        QCOMPARE(f.manager.created, 1);
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        QCOMPARE(queuedEventsReceived(f.service).size(), 7);
    }

    void aFullQueueDropsTheOldest()
    {
        TrackerFixture f;
        f.service.setStartupResponses({ HttpServer::Response::stall() });
        auto tracker = f.makeTracker();
        for (int i = 0; i < 1250; ++i)
            tracker->SendEvent(Event(QStringLiteral("e"), QString::number(i)));
        QCOMPARE(tracker->QueuedEventCount(), 1000);
        // Said on the first drop and on every hundredth.
        const auto warnings =
            f.log.find(QStringLiteral("Drop oldest AppMetrica event: queue is full"));
        QCOMPARE(warnings.size(), 3);
        QVERIFY(warnings[0].text.endsWith(QLatin1String("full1")));
        QVERIFY(warnings[1].text.endsWith(QLatin1String("full100")));
        QVERIFY(warnings[2].text.endsWith(QLatin1String("full200")));
        QCOMPARE(warnings[0].category, QStringLiteral("kstracker.appmetrica"));
    }

    void theSendIntervalDrivesSending()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState());
        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("tick")));
        tracker->SetSendInterval(0); // becomes 1 ms
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        QCOMPARE(queuedEventsReceived(f.service).value(0).name, QStringLiteral("e_tick"));
    }

    void theSendTimerSleepsWhileNothingIsQueued()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker(f.startedState(), 1);
        auto *timer = tracker->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(timer);
        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("first")));
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kWaitMs);

        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("second")));
        QVERIFY(timer->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(f.service.reports().size(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kWaitMs);
    }

    void retriesBackOffWhileTheServiceFailsAndResetOnSuccess()
    {
        TrackerFixture f;
        f.service.setReportResponses({ kstest::HttpServer::Response(503) });
        const int base = 60000; // no attempt comes from the timer here: each is a Flush
        auto tracker = f.makeTracker(f.startedState(), base);
        auto *timer = tracker->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(timer);
        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("first")));
        QCOMPARE(timer->interval(), base);

        const QList<int> expected { 2 * base, 4 * base, 8 * base, AppMetricaTracker::kRetryLimitMs,
            AppMetricaTracker::kRetryLimitMs };
        for (int i = 0; i < expected.size(); ++i) {
            tracker->Flush();
            QTRY_COMPARE_WITH_TIMEOUT(
                f.log.find(QStringLiteral("AppMetrica report failed")).size(), i + 1, kWaitMs);
            QCOMPARE(timer->interval(), expected[i]);
            QVERIFY(timer->isActive());
        }

        // A full batch waits for the next attempt instead of asking at once.
        const int requests = f.manager.created;
        for (int i = 0; i < AppMetricaTracker::kSendThreshold; ++i)
            tracker->SendEvent(Event(QStringLiteral("e"), QString::number(i)));
        QCOMPARE(f.manager.created, requests);

        f.service.setReportResponses({ kstest::HttpServer::Response(200) });
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(tracker->QueuedEventCount(), 0, kWaitMs);
        QCOMPARE(timer->interval(), base);

        // Working again, the seventh event sends at once.
        for (int i = 0; i < AppMetricaTracker::kSendThreshold; ++i)
            tracker->SendEvent(Event(QStringLiteral("e"), QString::number(i)));
        QCOMPARE(f.manager.created, requests + 2);
    }

    void aStartupThatIsNotAnsweredBacksOff()
    {
        TrackerFixture f;
        f.service.setStartupResponses({ kstest::HttpServer::Response(503) });
        auto tracker = f.makeTracker({}, 1000);
        auto *timer = tracker->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(timer);
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(
            f.log.find(QStringLiteral("AppMetrica startup failed")).size(), 1, kWaitMs);
        QCOMPARE(timer->interval(), 2000);
        QVERIFY(!tracker->IsDisabled());
    }

    void aStoredStateIsTakenOver_data()
    {
        QTest::addColumn<QString>("storedHash");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<bool>("kept");

        QTest::newRow("same configuration") << "ours"
                                            << "d" << true;
        QTest::newRow("another configuration") << "other"
                                               << "d" << false;
        QTest::newRow("another configuration, device id only") << ""
                                                               << "d" << false;
        QTest::newRow("nothing from the service yet") << ""
                                                      << "" << true;
    }

    void aStoredStateIsTakenOver()
    {
        QFETCH(QString, storedHash);
        QFETCH(QString, deviceId);
        QFETCH(bool, kept);
        TrackerFixture f;
        const QString ours = ks::tracker::appmetrica::StartupStateKeyHash(f.config);
        AppMetricaState stored;
        stored.startupStateKeyHash = storedHash == QLatin1String("ours") ? ours : storedHash;
        stored.uuid = QStringLiteral("00112233445566778899aabbccddeeff");
        stored.deviceId = deviceId;
        stored.reportHost = deviceId.isEmpty() ? QString() : QStringLiteral("https://r/");
        stored.startupUpdatedAt = 7;
        stored.requestId = 8;
        stored.sessionId = 9;
        stored.globalEventNumber = 10;
        auto tracker = f.makeTracker(stored);

        QCOMPARE(f.states.size(), 1);
        const AppMetricaState state = f.states.first();
        QCOMPARE(state.startupStateKeyHash, ours);
        QCOMPARE(state.uuid, stored.uuid);
        QVERIFY(state.sessionId > 9);
        QCOMPARE(state.deviceId, kept ? stored.deviceId : QString());
        QCOMPARE(state.reportHost, kept ? stored.reportHost : QString());
        QCOMPARE(state.startupUpdatedAt, kept ? 7 : 0);
        QCOMPARE(state.requestId, kept ? 8 : 0);
        QCOMPARE(state.globalEventNumber, kept ? 10 : 0);
    }

    void aNewSessionFollowsTheStoredOneWhenTheClockWentBack()
    {
        TrackerFixture f;
        AppMetricaState stored = f.startedState();
        stored.sessionId = QDateTime::currentMSecsSinceEpoch() + 3600000;
        auto tracker = f.makeTracker(stored);
        QCOMPARE(f.states.size(), 1);
        QCOMPARE(f.states.first().sessionId, stored.sessionId + 1);
    }

    void finishWithoutTimeAbortsAtOnce()
    {
        TrackerFixture f;
        f.service.setStartupResponses({ HttpServer::Response::stall() });
        auto tracker = f.makeTracker();
        QSignalSpy finished(tracker.get(), &ks::tracker::ITracker::finished);
        tracker->Flush();
        QTRY_COMPARE_WITH_TIMEOUT(f.service.startupRequests().size(), 1, kWaitMs);

        tracker->Finish(0);
        QCOMPARE(finished.size(), 1);
        QVERIFY(tracker->IsFinishing());
        QCOMPARE(f.states.size(), 1); // only the one made at construction
        tracker->Finish(0);
        tracker->FlushAndFinish(100);
        QCOMPARE(finished.size(), 1);
    }

    void finishWithNothingToSendIsImmediate()
    {
        TrackerFixture f;
        auto tracker = f.makeTracker();
        QSignalSpy finished(tracker.get(), &ks::tracker::ITracker::finished);
        tracker->Finish(5000);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(f.states.size(), 2); // the finish stores the state
        QVERIFY(f.log.contains(QStringLiteral("AppMetrica tracker finished")));
        QCOMPARE(f.manager.created, 0); // the session-opening events were never sent
    }

    void finishGivesUpAfterItsTimeout()
    {
        TrackerFixture f;
        f.service.setStartupResponses({ HttpServer::Response::stall() });
        auto tracker = f.makeTracker();
        QSignalSpy finished(tracker.get(), &ks::tracker::ITracker::finished);
        tracker->SendEvent(Event(QStringLiteral("e"), QStringLiteral("pending")));
        tracker->FlushAndFinish(200);
        QCOMPARE(finished.size(), 0);
        QVERIFY(tracker->IsFinishing());

        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
        QVERIFY(f.log.contains(QStringLiteral("AppMetrica tracker finished by timeout")));
        QCOMPARE(f.states.size(), 1);
        QCOMPARE(tracker->QueuedEventCount(), 1); // kept for a tracker that goes on
    }
};

QTEST_GUILESS_MAIN(TestQueue)
#include "tst_queue.moc"
