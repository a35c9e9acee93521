/*
 * Checks how TrackerService forwards messages to an analytics tracker and how it ends. The cases
 * hand it a RecordingAnalytics through TrackerService::Services, or an empty Services for the case
 * of no tracker, then push messages and look at what the recorder received. Quitting takes two
 * steps: OnQuit() tells the tracker to finish, and the service emits its own finished() once the
 * tracker has emitted the same signal, or by itself when there is no tracker.
 */
#include <QtTest/QtTest>

#include "kstracker/itracker.h"
#include "libks/tracker/trackerservice.h"

using ks::tracker::Event;
using ks::tracker::ScreenView;
using ks::tracker::TrackerService;

namespace {

/// An analytics tracker that records what it is given and finishes when told to.
class RecordingAnalytics : public ks::tracker::ITracker
{
public:
    QStringList received;
    QList<Event> events;
    // Set by either finishing call and not cleared again, so after a quit IsFinishing() stays true
    // even once finished() has been emitted.
    bool finishing = false;

    void SendEvent(const Event &event) override
    {
        events.append(event);
        received.append(QStringLiteral("event:") + event.action);
    }
    void SendScreenView(const ScreenView &screenView) override
    {
        received.append(QStringLiteral("screen:") + screenView.name);
    }
    void Flush() override { }
    // Notes the request without emitting finished(), which leaves the test to decide when the
    // tracker is done, through EmitFinished().
    void FlushAndFinish(int) override { finishing = true; }
    void Finish(int) override { finishing = true; }
    void SetApplicationInfo(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
    }
    void SetDeviceInfo(const QString &, const QString &) override { }
    void SetProductId(const QString &) override { }
    void SetAbonentId(const QString &) override { }
    void SetDeviceId(const QString &) override { }
    void SetSendInterval(int) override { }
    bool IsFinishing() const override { return finishing; }
    void EmitFinished() { emit finished(); }
};

// The service gets the same shared object the test keeps, so the test can read the recorder while
// the service uses it.
TrackerService::Services WithAnalytics(const QSharedPointer<RecordingAnalytics> &analytics)
{
    TrackerService::Services services;
    services.tracker = analytics;
    services.deviceId = [] { return QStringLiteral("device-1"); };
    return services;
}

} // namespace

class TestService : public QObject
{
    Q_OBJECT

private slots:
    void batchesEventsBeforeScreenViews();
    void eventsCarryCommonParameters();
    void withoutAnalyticsDrops();
    void quitWaitsForTheTracker();
    void quitWithNothingFinishesOnce();
};

void TestService::batchesEventsBeforeScreenViews()
{
    auto analytics = QSharedPointer<RecordingAnalytics>::create();
    TrackerService service(WithAnalytics(analytics));
    service.PushMessages({ Event("c", "1"), Event("c", "2"), Event("c", "3") },
        { ScreenView("Chats"), ScreenView("Calls") });
    QCOMPARE(analytics->received,
        (QStringList { "event:1", "event:2", "event:3", "screen:Chats", "screen:Calls" }));
}

void TestService::eventsCarryCommonParameters()
{
    auto analytics = QSharedPointer<RecordingAnalytics>::create();
    TrackerService service(WithAnalytics(analytics));
    service.SetCommonParameter(QStringLiteral("AuthType"), 1);
    service.SetCommonParameter(QStringLiteral("Mode"), QStringLiteral("common"));
    // The event brings its own "Mode", which must win over the common one; "AuthType", which it
    // lacks, is filled in from the common parameters.
    service.PushEvent(Event("c", "a", QString(), QVariant(), { { "Mode", "own" } }));
    QCOMPARE(analytics->events.size(), 1);
    QCOMPARE(analytics->events.at(0).params.value("AuthType").toInt(), 1);
    QCOMPARE(analytics->events.at(0).params.value("Mode").toString(), QStringLiteral("own"));
}

void TestService::withoutAnalyticsDrops()
{
    // An empty Services has no tracker: the pushes must be dropped without a crash, and the quit
    // must still finish instead of waiting for an answer that can't come.
    TrackerService service({});
    service.PushMessages({ Event("c", "1") }, { ScreenView("Chats") });
    service.PushEvent(Event("c", "2"));
    service.PushScreenView(ScreenView("Calls"));
    QSignalSpy finished(&service, &TrackerService::finished);
    service.OnQuit();
    QTRY_COMPARE(finished.count(), 1);
}

void TestService::quitWaitsForTheTracker()
{
    auto analytics = QSharedPointer<RecordingAnalytics>::create();
    TrackerService service(WithAnalytics(analytics));
    QSignalSpy finished(&service, &TrackerService::finished);
    service.OnQuit();
    QVERIFY(analytics->finishing);
    // Lets queued signals arrive first. Without it a count of 0 could just mean that a premature
    // finished() was still waiting in the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    analytics->EmitFinished();
    // Compared without waiting, so the service must pass the signal on directly and not through
    // the event loop.
    QCOMPARE(finished.count(), 1);
    // Events after the quit began are not handed to a finishing tracker.
    service.PushEvent(Event("c", "late"));
    QVERIFY(analytics->events.isEmpty());
}

void TestService::quitWithNothingFinishesOnce()
{
    TrackerService service({});
    QSignalSpy finished(&service, &TrackerService::finished);
    service.OnQuit();
    service.OnQuit();
    QTRY_COMPARE(finished.count(), 1);
    // A late report from a tracker, after two calls to OnQuit(), must not end the service a second
    // time. The event loop then runs once more so that a queued duplicate would be counted.
    service.OnTrackerFinished();
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

QTEST_MAIN(TestService)

#include "tst_service.moc"
