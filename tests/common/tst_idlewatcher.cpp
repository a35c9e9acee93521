#include <QtTest/QtTest>

#include <QtCore/QTimer>

#include "common/idle/idlewatcher.h"
#include "common/idle/idlewatcherprivate.h"
#include "support/capturinglogger.h"

using common::IdleWatcher;

namespace {

class FakeIdleBackend final : public desktop::IIdleBackend
{
public:
    explicit FakeIdleBackend(int *seconds)
        : m_seconds(seconds)
    {
    }
    int getSeconds() override { return *m_seconds; }

private:
    int *m_seconds;
};

/// A back end whose system tells of the next input: the test delivers it.
class NoticingIdleBackend final : public desktop::IIdleBackend
{
public:
    explicit NoticingIdleBackend(int *seconds)
        : m_seconds(seconds)
    {
    }
    int getSeconds() override { return *m_seconds; }
    bool notifyNextInput(std::function<void()> onInput) override
    {
        ++requests;
        pending = std::move(onInput);
        return true;
    }

    int requests = 0;
    std::function<void()> pending;

private:
    int *m_seconds;
};

} // namespace

class TestIdleWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The watchers under test read idle time from fakes, never from a real display.
        qunsetenv("DISPLAY");
    }

    void metaObjectDeclaresItsSignalsInOrder()
    {
        const QMetaObject &meta = IdleWatcher::staticMetaObject;
        QCOMPARE(meta.className(), "common::IdleWatcher");
        QCOMPARE(meta.methodCount() - meta.methodOffset(), 2);
        QCOMPARE(meta.method(meta.methodOffset()).methodSignature(), QByteArray("idle(int)"));
        QCOMPARE(meta.method(meta.methodOffset() + 1).methodSignature(), QByteArray("active()"));
        QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    }

    void pollsReportIdleMinutesAndReturn_data()
    {
        QTest::addColumn<QList<int>>("polls");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("lastInterval");

        QList<int> toTwoMinutes;
        for (int s = 0; s <= 57; s += 3)
            toTwoMinutes << s;
        toTwoMinutes << 60 << 61 << 62 << 120;
        QTest::newRow("each whole minute once")
            << toTwoMinutes << QStringList { "idle 60 @3000", "idle 120 @3000" } << 3000;
        QTest::newRow("input after a minute")
            << QList<int> { 0, 30, 60, 2 } << QStringList { "idle 60 @3000", "active @58000" }
            << 58000;
        QTest::newRow("input just before a minute")
            << QList<int> { 0, 30, 59, 1 } << QStringList {} << 59000;
        QTest::newRow("several minutes at once")
            << QList<int> { 3, 185, 190, 3 } << QStringList { "idle 185 @3000", "active @57000" }
            << 57000;
        QTest::newRow("idle again after input")
            << QList<int> { 0, 60, 0, 60, 120 }
            << QStringList { "idle 60 @3000", "active @60000", "idle 60 @3000", "idle 120 @3000" }
            << 3000;
        QTest::newRow("equal reads")
            << QList<int> { 60, 60, 60 } << QStringList { "idle 60 @3000" } << 3000;
        QTest::newRow("working: asleep until a minute could pass")
            << QList<int> { 0, 20, 45 } << QStringList {} << 15000;
        QTest::newRow("away: wakes at the next whole minute")
            << QList<int> { 0, 60, 119 } << QStringList { "idle 60 @3000" } << 1000;
    }

    void pollsReportIdleMinutesAndReturn()
    {
        QFETCH(QList<int>, polls);
        QFETCH(QStringList, events);
        QFETCH(int, lastInterval);

        int seconds = 0;
        const QSharedPointer<IdleWatcher> watcher = IdleWatcher::instance();
        common::IdleWatcherPrivate *d = watcher->idleWatcherPrivate();
        d->m_backend = std::make_unique<FakeIdleBackend>(&seconds);
        QCOMPARE(d->m_timer->interval(), 60000);
        QVERIFY(d->m_timer->isActive());
        QVERIFY(!d->m_timer->isSingleShot());

        QStringList seen;
        connect(watcher.data(), &IdleWatcher::idle, this, [&](int since) {
            seen << QStringLiteral("idle %1 @%2").arg(since).arg(d->m_timer->interval());
        });
        connect(watcher.data(), &IdleWatcher::active, this,
            [&] { seen << QStringLiteral("active @%1").arg(d->m_timer->interval()); });

        for (int value : polls) {
            seconds = value;
            watcher->checkIdleState();
        }
        QCOMPARE(seen, events);
        QCOMPARE(d->m_previousSeconds, polls.last());
        QCOMPARE(d->m_timer->interval(), lastInterval);
        QVERIFY(d->m_timer->isActive());
    }

    void awayWithANoticingSystemWaitsForTheInput()
    {
        int seconds = 0;
        const QSharedPointer<IdleWatcher> watcher = IdleWatcher::instance();
        common::IdleWatcherPrivate *d = watcher->idleWatcherPrivate();
        auto owned = std::make_unique<NoticingIdleBackend>(&seconds);
        NoticingIdleBackend *backend = owned.get();
        d->m_backend = std::move(owned);
        QSignalSpy idle(watcher.data(), &IdleWatcher::idle);
        QSignalSpy active(watcher.data(), &IdleWatcher::active);

        // Working: nothing asked of the system.
        seconds = 30;
        watcher->checkIdleState();
        QCOMPARE(backend->requests, 0);
        QCOMPARE(d->m_timer->interval(), 30000);

        // Away: no polling, only the next whole minute and the input notice.
        seconds = 61;
        watcher->checkIdleState();
        QCOMPARE(idle.size(), 1);
        QCOMPARE(backend->requests, 1);
        QCOMPARE(d->m_timer->interval(), 59000);
        seconds = 120;
        watcher->checkIdleState();
        QCOMPARE(idle.size(), 2);
        QCOMPARE(backend->requests, 2);
        QCOMPARE(d->m_timer->interval(), 60000);

        // The input arrives: the person is back at once, and no new notice is asked for.
        seconds = 0;
        QVERIFY(backend->pending);
        std::exchange(backend->pending, nullptr)();
        QCOMPARE(active.size(), 1);
        QCOMPARE(backend->requests, 2);
        QCOMPARE(d->m_timer->interval(), 60000);
        QVERIFY(d->m_timer->isActive());
    }

    void eachInstanceIsIndependent()
    {
        int first = 0;
        int second = 0;
        const QSharedPointer<IdleWatcher> a = IdleWatcher::instance();
        const QSharedPointer<IdleWatcher> b = IdleWatcher::instance();
        QVERIFY(a != b);
        QVERIFY(a->idleWatcherPrivate() != b->idleWatcherPrivate());
        QVERIFY(a->idleWatcherPrivate()->m_timer != b->idleWatcherPrivate()->m_timer);
        a->idleWatcherPrivate()->m_backend = std::make_unique<FakeIdleBackend>(&first);
        b->idleWatcherPrivate()->m_backend = std::make_unique<FakeIdleBackend>(&second);

        QSignalSpy idleA(a.data(), &IdleWatcher::idle);
        QSignalSpy idleB(b.data(), &IdleWatcher::idle);
        first = 60;
        a->checkIdleState();
        b->checkIdleState();
        QCOMPARE(idleA.size(), 1);
        QCOMPARE(idleB.size(), 0);
        QCOMPARE(b->idleWatcherPrivate()->m_timer->interval(), 60000);
    }

    void withoutBackendLogsOnceAndNeverEmits()
    {
        kstest::CapturingLogger log;
        const QSharedPointer<IdleWatcher> watcher = IdleWatcher::instance();
        QVERIFY(!watcher->idleWatcherPrivate()->m_backend);

        const auto errors = log.find(QStringLiteral("cant resolve"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0].level, int(common::logger::Error));
        QCOMPARE(errors[0].category, QStringLiteral("common.idle"));

        QSignalSpy idle(watcher.data(), &IdleWatcher::idle);
        QSignalSpy active(watcher.data(), &IdleWatcher::active);
        for (int i = 0; i < 5; ++i)
            watcher->checkIdleState();
        QVERIFY(idle.isEmpty());
        QVERIFY(active.isEmpty());
        QCOMPARE(log.records().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestIdleWatcher)
#include "tst_idlewatcher.moc"
