/*
 * Probe interactors with scripted outcomes are run directly and through an incubator, and a shared
 * journal records the order of events. The incubator becomes the parent of an interactor, starts
 * it, returns a promise and deletes the interactor once it has ended, which is why incubated
 * probes are created on the heap and watched through QPointer. Synchronous work finishes inside
 * incubate(), while deletion and promise continuations need the event loop, so those checks use
 * the QTRY macros. Running interactors count towards the incubator's set; ended ones do not, even
 * while the object still exists.
 */
#include <QtTest/QtTest>

#include "settings/interactors/abstractasyncinteractor.h"
#include "settings/interactors/abstractsyncinteractor.h"
#include "settings/interactors/interactionincubator.h"

namespace {

/// Writes what happens, in order, into a shared journal.
class Journal
{
public:
    void note(const QString &entry) { m_entries.append(entry); }
    QStringList entries() const { return m_entries; }

private:
    QStringList m_entries;
};

class SyncProbe : public AbstractSyncInteractor
{
    Q_OBJECT

public:
    // result is what execute() will report, and allowed is what canExecute() answers. The journal
    // is optional because some tests look at counters alone.
    SyncProbe(bool result, Journal *journal = nullptr, bool allowed = true)
        : m_result(result)
        , m_allowed(allowed)
        , m_journal(journal)
    {
    }

    bool canExecute() override { return m_allowed; }
    int executed = 0;
    // Starts as NotStarted, so a later Running can only come from inside execute().
    AbstractInteractor::State stateDuringExecute = NotStarted;

protected:
    bool execute() override
    {
        ++executed;
        // Sampled here because the state has already moved to Ended by the time start() returns to
        // the test.
        stateDuringExecute = state();
        if (m_journal)
            m_journal->note(QStringLiteral("execute"));
        return m_result;
    }

private:
    bool m_result;
    bool m_allowed;
    // Not owned; it must stay alive for as long as the probe may execute.
    Journal *m_journal;
};

// Starting it merely counts. It stays Running until the test calls succeed() or failNow(), so the
// test picks the moment and the outcome.
class AsyncProbe : public AbstractAsyncInteractor
{
    Q_OBJECT

public:
    int began = 0;
    void succeed() { emit finished(); }
    void failNow() { emit error(); }

protected:
    void executeAsync() override { ++began; }
};

/// Follows a promise of the incubator: "resolved", "context" (QPromiseContextException) or
/// "other", written to the journal when the continuation runs.
void follow(const QtPromise::QPromise<void> &promise, Journal *journal)
{
    // A rejection skips then() and goes to the typed handler first. A handler that returns
    // normally settles the chain as resolved, so the catch-all does not run after "context", and
    // one promise writes one entry.
    promise.then([journal] { journal->note(QStringLiteral("resolved")); })
        .fail([journal](const QtPromise::QPromiseContextException &) {
            journal->note(QStringLiteral("context"));
        })
        .fail([journal] { journal->note(QStringLiteral("other")); });
}

// Call this before incubate(), since synchronous probes emit their end signal during that call and
// a later connection would miss it.
void journalSignals(AbstractInteractor *interactor, Journal *journal)
{
    QObject::connect(interactor, &AbstractInteractor::finished,
        [journal] { journal->note(QStringLiteral("finished")); });
    QObject::connect(interactor, &AbstractInteractor::error,
        [journal] { journal->note(QStringLiteral("error")); });
    // QObject emits destroyed() from its destructor, so the entry marks the real deletion and not
    // the moment it was scheduled.
    QObject::connect(
        interactor, &QObject::destroyed, [journal] { journal->note(QStringLiteral("destroyed")); });
}

} // namespace

class TestInteractors : public QObject
{
    Q_OBJECT

private slots:
    void incubatorIsProcessWide()
    {
        QVERIFY(InteractionIncubator::instance());
        QCOMPARE(InteractionIncubator::instance(), InteractionIncubator::instance());
    }

    void syncSuccessResolvesThenDeletes()
    {
        InteractionIncubator incubator;
        Journal journal;
        auto *interactor = new SyncProbe(true, &journal);
        QPointer<SyncProbe> alive(interactor);
        journalSignals(interactor, &journal);

        const auto promise = incubator.incubate(interactor);
        // The work and finished() happen inside incubate; continuations come later.
        QCOMPARE(journal.entries(), QStringList({ "execute", "finished" }));
        // Already settled here, although a continuation attached now still runs later from the
        // event loop.
        QVERIFY(promise.isFulfilled());
        QCOMPARE(interactor->parent(), &incubator);
        QCOMPARE(interactor->state(), AbstractInteractor::Ended);
        QCOMPARE(interactor->stateDuringExecute, AbstractInteractor::Running);
        QVERIFY(!interactor->isFailed());
        // No longer held, yet the object is alive and still a child of the incubator: holding
        // means running, not existing.
        QVERIFY(!incubator.holds(interactor));
        follow(promise, &journal);

        QTRY_VERIFY(alive.isNull());
        // The four entries are execute, finished, resolved and destroyed. The order of the last
        // two is left open, so they are looked up and not compared as a list.
        QTRY_COMPARE(journal.entries().size(), 4);
        QVERIFY(journal.entries().contains(QStringLiteral("resolved")));
        QVERIFY(journal.entries().contains(QStringLiteral("destroyed")));
        QCOMPARE(incubator.count(), 0);
    }

    void failureDeletesThenRejectsWithContext_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("execute fails")
            << true << QStringList { "execute", "error", "destroyed", "context" };
        // The row lacks "execute" because a refused precondition goes straight to the error
        // signal.
        QTest::newRow("precondition fails")
            << false << QStringList { "error", "destroyed", "context" };
    }

    void failureDeletesThenRejectsWithContext()
    {
        QFETCH(bool, allowed);
        QFETCH(QStringList, expected);
        InteractionIncubator incubator;
        Journal journal;
        auto *interactor = new SyncProbe(false, &journal, allowed);
        QPointer<SyncProbe> alive(interactor);
        journalSignals(interactor, &journal);

        const auto promise = incubator.incubate(interactor);
        // The interactor has already ended, but rejection waits until it is deleted; a success, by
        // contrast, is fulfilled at once.
        QVERIFY(promise.isPending());
        QCOMPARE(interactor->state(), AbstractInteractor::Ended);
        QVERIFY(interactor->isFailed());
        follow(promise, &journal);

        // Compares the whole sequence, which pins "destroyed" before "context".
        QTRY_COMPARE(journal.entries(), expected);
        QVERIFY(alive.isNull());
        QVERIFY(promise.isRejected());
        QCOMPARE(incubator.count(), 0);
    }

    void unmetPreconditionNeverExecutes()
    {
        // Lives on the stack and is started directly, so no incubator is there to delete it.
        SyncProbe interactor(true, nullptr, false);
        QSignalSpy errors(&interactor, &AbstractInteractor::error);
        QCOMPARE(interactor.state(), AbstractInteractor::NotStarted);
        interactor.start();
        QCOMPARE(interactor.executed, 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(interactor.state(), AbstractInteractor::Ended);
        QVERIFY(interactor.isFailed());
    }

    void interactorRunsAtMostOnce_data()
    {
        QTest::addColumn<bool>("result");
        QTest::newRow("after success") << true;
        QTest::newRow("after failure") << false;
    }

    void interactorRunsAtMostOnce()
    {
        QFETCH(bool, result);
        SyncProbe interactor(result);
        interactor.start();
        // Attached after the first run, so both spies must stay at zero if the second start() does
        // nothing.
        QSignalSpy finished(&interactor, &AbstractInteractor::finished);
        QSignalSpy errors(&interactor, &AbstractInteractor::error);
        interactor.start();
        QCOMPARE(interactor.executed, 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(errors.count(), 0);

        AsyncProbe async;
        // Here the second start() arrives while the first run is still going, not after its end.
        async.start();
        async.start();
        QCOMPARE(async.began, 1);
    }

    void asyncInteractorSettlesWhenItEnds_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("finished") << true << QStringLiteral("resolved");
        QTest::newRow("error") << false << QStringLiteral("context");
    }

    void asyncInteractorSettlesWhenItEnds()
    {
        QFETCH(bool, succeeds);
        QFETCH(QString, outcome);
        InteractionIncubator incubator;
        Journal journal;
        auto *interactor = new AsyncProbe;
        QPointer<AsyncProbe> alive(interactor);

        const auto promise = incubator.incubate(interactor);
        follow(promise, &journal);
        // executeAsync() was called inside incubate(), without waiting for the event loop.
        QCOMPARE(interactor->began, 1);
        QCOMPARE(interactor->state(), AbstractInteractor::Running);
        QVERIFY(incubator.holds(interactor));
        QVERIFY(promise.isPending());

        // Still pending after the event loop turns: only the interactor ends it.
        QCoreApplication::processEvents();
        QVERIFY(promise.isPending());
        QVERIFY(!alive.isNull());

        if (succeeds)
            interactor->succeed();
        else
            interactor->failNow();
        // journalSignals() is not used in this test, so the promise's outcome is the sole entry.
        QTRY_COMPARE(journal.entries(), QStringList { outcome });
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(incubator.count(), 0);
    }

    void interactorDeletedWhileRunning()
    {
        InteractionIncubator incubator;
        Journal journal;
        auto *interactor = new AsyncProbe;
        const auto promise = incubator.incubate(interactor);
        follow(promise, &journal);
        QCOMPARE(incubator.count(), 1);

        // Neither finished() nor error() was emitted. The deletion alone must empty the set at
        // once and reject the promise, or its followers would wait forever.
        delete interactor;
        QCOMPARE(incubator.count(), 0);
        QTRY_COMPARE(journal.entries(), QStringList { "context" });
    }

    void setEmptiesOnceAllEnded()
    {
        InteractionIncubator incubator;
        auto *pending = new AsyncProbe;
        const QList<AbstractInteractor *> interactors { new SyncProbe(true), new SyncProbe(false),
            pending };
        QList<QPointer<AbstractInteractor>> alive;
        for (AbstractInteractor *interactor : interactors) {
            alive << interactor;
            incubator.incubate(interactor);
        }
        // Both synchronous probes, the failing one included, ended inside incubate(), so one of
        // the three remains.
        QCOMPARE(incubator.count(), 1);
        QVERIFY(incubator.holds(pending));

        pending->succeed();
        // The set empties as soon as the signal is emitted; the objects themselves go later, hence
        // the waiting loop below.
        QCOMPARE(incubator.count(), 0);
        for (const QPointer<AbstractInteractor> &interactor : alive)
            QTRY_VERIFY(interactor.isNull());
    }

    void nullInteractorIsRejected()
    {
        InteractionIncubator incubator;
        Journal journal;
        // Null gives an ordinary rejected promise, so callers can handle it like any failed
        // interaction.
        follow(incubator.incubate(nullptr), &journal);
        QTRY_COMPARE(journal.entries(), QStringList { "context" });
    }
};

QTEST_GUILESS_MAIN(TestInteractors)
#include "tst_interactors.moc"
