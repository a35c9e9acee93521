/*
 * Exercises the promise library's contract: how a promise settles, which handlers run, on which
 * thread, and when a chain is released. Most tests build a chain, let wait() process events until
 * it settles, and then check variables that the handlers captured by reference. Some copy the
 * resolver out of the constructor callback, so that they can settle the promise later or from
 * another thread. Those tests depend on how long that copy lives, because a promise with no
 * resolver left is rejected.
 */
#include <QtPromise/QtPromise>
#include <QtTest/QtTest>

using namespace QtPromise;

namespace {

// Settles a promise from another thread, as a storage or network worker would.
template<typename F>
void runOnWorker(F f)
{
    QThread *worker = QThread::create(std::move(f));
    worker->start();
    // Blocking until the thread ends lets f capture the caller's locals by reference, makes its
    // effects visible afterwards, and is required before the QThread may be deleted.
    worker->wait();
    delete worker;
}

} // namespace

class TestPromise : public QObject
{
    Q_OBJECT

private slots:
    void firstOutcomeWins()
    {
        // The first call settles the promise with 1; the later resolve(2) and the reject must be
        // ignored without an error.
        QtPromise::QPromise<int> p(
            [](const QPromiseResolve<int> &resolve, const QPromiseReject<int> &reject) {
                resolve(1);
                resolve(2);
                reject(QStringLiteral("late"));
            });
        int value = 0;
        p.then([&](int v) { value = v; }).wait();
        QCOMPARE(value, 1);
        QVERIFY(p.isFulfilled());
    }

    void continuationsNeverRunInsideResolve()
    {
        QPromiseResolve<int> *held = nullptr;
        std::unique_ptr<QPromiseResolve<int>> keep;
        QtPromise::QPromise<int> p([&](const QPromiseResolve<int> &resolve) {
            keep = std::make_unique<QPromiseResolve<int>>(resolve);
            held = keep.get();
        });
        bool ran = false;
        auto next = p.then([&](int) { ran = true; });
        (*held)(5);
        // The promise is already fulfilled, but its handler waits for the event loop, so code
        // after a resolve call can rely on no handler having run yet. The wait() below delivers
        // it.
        QVERIFY(!ran);
        QVERIFY(p.isFulfilled());
        next.wait();
        QVERIFY(ran);
    }

    void chainTransformsAndAdoptsPromises()
    {
        // The value goes from 20 to the string "21", then through a promise that a timer settles
        // with 21 * 2 = 42. The outer chain must take over that inner promise's value, not pass
        // the promise itself along.
        auto p = QtPromise::QPromise<int>::resolve(20)
                     .then([](int v) { return QString::number(v + 1); })
                     .then([](const QString &s) {
                         return QtPromise::QPromise<int>([s](const QPromiseResolve<int> &resolve) {
                             QTimer::singleShot(0, [resolve, s] { resolve(s.toInt() * 2); });
                         });
                     });
        int value = 0;
        p.then([&](int v) { value = v; }).wait();
        QCOMPARE(value, 42);
    }

    void rejectionWithAnyValueIsCaughtByType()
    {
        QString caught;
        bool wrongTypeCalled = false;
        // A handler's parameter type selects the rejections it takes. The runtime_error handler
        // does not match a QString and lets it through to the next one, whose return value 7 turns
        // the chain back into a fulfilled one.
        auto p = QtPromise::QPromise<int>::reject(QStringLiteral("boom"))
                     .fail([&](const std::runtime_error &) {
                         wrongTypeCalled = true;
                         return -1;
                     })
                     .fail([&](const QString &e) {
                         caught = e;
                         return 7;
                     });
        int value = 0;
        p.then([&](int v) { value = v; }).wait();
        QVERIFY(!wrongTypeCalled);
        QCOMPARE(caught, QStringLiteral("boom"));
        QCOMPARE(value, 7);
    }

    void exceptionInHandlerRejectsTheNextPromise()
    {
        int code = 0;
        // The int thrown in the first handler becomes the rejection reason. The second then() is
        // skipped, and fail() receives 404 with its type intact.
        QtPromise::QPromise<void>::resolve()
            .then([]() -> int { throw 404; })
            .then([](int) { return 0; })
            .fail([&](int e) {
                code = e;
                return 0;
            })
            .wait();
        QCOMPARE(code, 404);
    }

    void rejectWithoutReasonAndAbandonedResolverAreUndefined()
    {
        bool undefined = false;
        QtPromise::QPromise<int>(
            [](const QPromiseResolve<int> &, const QPromiseReject<int> &reject) { reject(); })
            .fail([&](const QPromiseUndefinedException &) {
                undefined = true;
                return 0;
            })
            .wait();
        QVERIFY(undefined);

        // Every resolve/reject function dropped: the promise does not hang forever.
        QtPromise::QPromise<int> abandoned([](const QPromiseResolve<int> &) {});
        // The callback returned without keeping its resolver, so the promise is already rejected
        // here, with no wait() needed.
        QVERIFY(abandoned.isRejected());
    }

    void finallyRunsEitherWayAndPassesOutcomeOn()
    {
        int calls = 0;
        int value = 0;
        QtPromise::QPromise<int>::resolve(3)
            .finally([&] { ++calls; })
            .then([&](int v) { value = v; })
            .wait();
        QString error;
        QtPromise::QPromise<int>::reject(QStringLiteral("no"))
            .finally([&] { ++calls; })
            .fail([&](const QString &e) {
                error = e;
                return 0;
            })
            .wait();
        // One call comes from the fulfilled chain and one from the rejected chain; 3 and "no"
        // still reach the handlers behind finally().
        QCOMPARE(calls, 2);
        QCOMPARE(value, 3);
        QCOMPARE(error, QStringLiteral("no"));

        // A throwing finally handler replaces the outcome.
        bool replaced = false;
        QtPromise::QPromise<int>::resolve(1)
            .finally([] { throw std::runtime_error("x"); })
            .fail([&](const std::runtime_error &) {
                replaced = true;
                return 0;
            })
            .wait();
        QVERIFY(replaced);
    }

    void tapAndTapFailObserveWithoutChanging()
    {
        int seen = 0;
        int value = 0;
        QtPromise::QPromise<int>::resolve(9)
            .tap([&](int v) { seen = v; })
            .then([&](int v) { value = v; })
            .wait();
        QCOMPARE(seen, 9);
        QCOMPARE(value, 9);

        QString seenError;
        bool stillRejected = false;
        QtPromise::QPromise<int>::reject(QStringLiteral("e"))
            .tapFail([&](const QString &e) { seenError = e; })
            .fail([&](const QString &) {
                stillRejected = true;
                return 0;
            })
            .wait();
        // The reason is seen by tapFail() and still arrives at fail(), so observing an error does
        // not count as handling it.
        QCOMPARE(seenError, QStringLiteral("e"));
        QVERIFY(stillRejected);
    }

    void continuationRunsOnTheThreadThatAttachedIt()
    {
        std::unique_ptr<QPromiseResolve<int>> resolve;
        QtPromise::QPromise<int> p([&](const QPromiseResolve<int> &r) {
            resolve = std::make_unique<QPromiseResolve<int>>(r);
        });
        QThread *ranOn = nullptr;
        // The handler is attached on the test's thread and the promise is resolved on a worker
        // that has ended before wait() starts. It must therefore be delivered through this
        // thread's event loop, not run where resolve was called.
        auto done = p.then([&](int) { ranOn = QThread::currentThread(); });
        runOnWorker([&] { (*resolve)(1); });
        done.wait();
        QCOMPARE(ranOn, QThread::currentThread());
    }

    void continuationOfAFinishedThreadIsSkipped()
    {
        std::unique_ptr<QPromiseResolve<int>> resolve;
        QtPromise::QPromise<int> p([&](const QPromiseResolve<int> &r) {
            resolve = std::make_unique<QPromiseResolve<int>>(r);
        });
        std::atomic<bool> ran { false };
        // Here the worker attaches the handler and ends before the promise is resolved, so the
        // handler has no thread left to run on. It must not fall back to the resolving thread; the
        // events processed below would expose that.
        runOnWorker([&] { p.then([&](int) { ran = true; }); });
        (*resolve)(1);
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    // A chain whose continuations can no longer run (their thread ended, as at shutdown)
    // is freed, handlers and all, once nothing refers to it.
    void aChainThatCanNoLongerRunIsFreed()
    {
        // The sentinel is moved into the worker's function and copied into the last handler. Once
        // that function is gone, the handler holds the only reference, so the weak pointer expires
        // exactly when the chain is destroyed.
        auto sentinel = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = sentinel;
        {
            // The inner scope drops the resolver and the promise before the check, since either
            // could keep the chain alive.
            std::unique_ptr<QPromiseResolve<int>> resolve;
            QtPromise::QPromise<int> p([&](const QPromiseResolve<int> &r) {
                resolve = std::make_unique<QPromiseResolve<int>>(r);
            });
            runOnWorker([&, s = std::move(sentinel)] {
                p.then([](int value) { return value + 1; }).then([s](int) {});
            });
            (*resolve)(1);
            QCoreApplication::processEvents();
        }
        QVERIFY(watch.expired());
    }

    void connectResolvesOnSignalAndRejectsWhenSenderDies()
    {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        auto fired = QtPromise::connect(timer.get(), &QTimer::timeout);
        timer->start(0);
        fired.wait();
        QVERIFY(fired.isFulfilled());

        auto object = new QObject;
        auto named = QtPromise::connect(object, &QObject::objectNameChanged);
        bool context = false;
        auto handled =
            named.then([](const QString &) {}).fail([&](const QPromiseContextException &) {
                context = true;
            });
        // The object dies without having emitted the signal, so the promise can no longer be
        // fulfilled and is rejected with a context exception. The handlers are attached
        // beforehand.
        delete object;
        handled.wait();
        QVERIFY(context);
    }

    void allGathersInOrderAndRejectsOnFirstFailure()
    {
        // The first promise settles last because of its 5 ms delay, yet its value must come first:
        // results follow the order of the input, not of completion.
        QVector<QtPromise::QPromise<int>> promises { QtPromise::QPromise<int>::resolve(1).delay(5),
            QtPromise::QPromise<int>::resolve(2), QtPromise::QPromise<int>::resolve(3) };
        QVector<int> values;
        all(promises).then([&](const QVector<int> &v) { values = v; }).wait();
        QCOMPARE(values, (QVector<int> { 1, 2, 3 }));

        promises[1] = QtPromise::QPromise<int>::reject(QStringLiteral("second"));
        QString error;
        all(promises)
            .fail([&](const QString &e) {
                error = e;
                return QVector<int>();
            })
            .wait();
        QCOMPARE(error, QStringLiteral("second"));

        // An empty list has nothing to wait for and is fulfilled at once.
        QVERIFY(all(QVector<QtPromise::QPromise<int>>()).isFulfilled());
    }

    void timeoutRejectsAPromiseThatNeverSettles()
    {
        std::unique_ptr<QPromiseResolve<int>> keep;
        QtPromise::QPromise<int> never([&](const QPromiseResolve<int> &r) {
            // Keeping the resolver is essential: dropping it would reject the promise at once, and
            // the timeout would not be what is tested.
            keep = std::make_unique<QPromiseResolve<int>>(r);
        });
        bool timedOut = false;
        never.timeout(10)
            .fail([&](const QPromiseTimeoutException &) {
                timedOut = true;
                return 0;
            })
            .wait();
        QVERIFY(timedOut);
        // timeout() returns a new promise that is rejected after 10 ms; the original stays
        // pending.
        QVERIFY(never.isPending());
    }

    void attemptTurnsExceptionsIntoRejections()
    {
        // These promises are settled by the time the call returns, so they are checked without
        // processing events.
        QVERIFY(attempt([] { return 1; }).isFulfilled());
        QVERIFY(attempt([]() -> int { throw 1; }).isRejected());
        QVERIFY(resolve(QStringLiteral("x")).isFulfilled());
    }
};

// A core application without a GUI is enough: timers and queued handlers need only its event loop.
QTEST_GUILESS_MAIN(TestPromise)
#include "tst_promise.moc"
