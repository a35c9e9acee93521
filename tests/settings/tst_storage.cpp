/*
 * Runs Storage against a real SQLite file and checks where queries run, in what order, and how
 * their promises settle. Before a test, a DatabaseThread opens a fresh database holding three
 * contacts; the test hands that thread to a Storage, queues statements, and spins the event loop
 * until watch() has recorded the result. Mapper functions run on the database thread, while
 * promise continuations run on the test thread, so results are checked after the promise has
 * settled. Afterwards the thread is stopped and its connection removed, which frees the default
 * connection name for the next test.
 */
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <stdexcept>

#include "settings/storage/storage.h"
#include "support/temphome.h"

// Named: the test class holds these types.
namespace storage_test {

using Names = QStringList;

/// A thread that owns the process's default SQLite connection, as the chat library's storage
/// thread does: it opens the database, fills a small table, runs its event loop and closes the
/// connection when it quits.
class DatabaseThread : public QThread
{
public:
    explicit DatabaseThread(const QString &path)
        : m_path(path)
    {
        setObjectName(QStringLiteral("storage"));
    }

    ~DatabaseThread() override
    {
        // A test that stops early may leave the thread blocked in hold(). Opening the gate first
        // lets the event loop reach quit(); otherwise wait() would never return. The join must
        // finish before the members go, because run() uses them.
        release();
        quit();
        wait();
    }

    /// Starts the thread and returns once the database is open.
    bool startAndOpen()
    {
        start();
        // Blocks until run() has written m_opened and m_blocker, so both can be read here without
        // a lock. The semaphore is also released when opening fails, so a failure returns false
        // instead of hanging.
        m_ready.acquire();
        return m_opened;
    }

    /// Makes the thread wait before the queries queued after this call, until release().
    void hold()
    {
        // The blocker object lives in the storage thread, so the queued lambda runs there and
        // stalls that event loop. Call this after startAndOpen(), since m_blocker is null before.
        QMetaObject::invokeMethod(
            m_blocker, [this] { m_gate.acquire(); }, Qt::QueuedConnection);
        m_held = true;
    }
    void release()
    {
        // Without a preceding hold() this does nothing. A stray permit would stay in the gate and
        // let the next hold() pass straight through.
        if (m_held)
            m_gate.release();
        m_held = false;
    }

protected:
    void run() override
    {
        {
            // The connection is added here because Qt allows a connection to be used only in the
            // thread that created it. The enclosing block destroys db and query before
            // removeDatabase(), which must not run while objects still refer to the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(m_path);
            m_opened = db.open();
            QSqlQuery query(db);
            // Also covers the table setup, so startAndOpen() returns true only if the three rows
            // exist. They get ids 1 to 3, and the doubled quote stores O'Brien.
            m_opened = m_opened &&
                query.exec(QStringLiteral("create table contact (id integer primary key, "
                                          "name text not null)")) &&
                query.exec(QStringLiteral(
                    "insert into contact (name) values ('Anna'), ('Boris'), ('O''Brien')"));
        }
        // Created inside run() so that it belongs to this thread and its queued calls are
        // delivered by exec() below.
        QObject blocker;
        m_blocker = &blocker;
        m_ready.release();
        exec();
        m_blocker = nullptr;
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }

private:
    QString m_path;
    bool m_opened = false;
    // Touched by the controlling thread alone, in hold() and release(), so it needs no lock.
    bool m_held = false;
    QSemaphore m_ready;
    QSemaphore m_gate;
    QObject *m_blocker = nullptr;
};

// Expects a query still positioned before its first row and reads column 0 to the end. No rows
// give an empty list.
Names readNames(QSqlQuery &query)
{
    Names names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

/// What a settled promise of T delivered: the value, or which kind of error.
template<typename T>
struct Outcome
{
    // Set last in each handler, so once it is true the matching field is filled in.
    bool settled = false;
    T value {};
    QString notReady; // the const char * reason
    bool undefined = false;
    QString other;
};

// Turns a promise into a record that a test can poll. A handler takes the error type it names and
// passes others down the chain: a runtime_error("bad row") skips two handlers and ends in other.
// The undefined handler must precede the std::exception one, which is its base and would swallow
// it. The handlers share ownership of the record, so it outlives a test that returns early. T
// cannot be void, as the record stores a value.
template<typename T>
std::shared_ptr<Outcome<T>> watch(const QtPromise::QPromise<T> &promise)
{
    auto outcome = std::make_shared<Outcome<T>>();
    promise
        .then([outcome](const T &value) {
            outcome->value = value;
            outcome->settled = true;
        })
        .fail([outcome](const char *reason) {
            outcome->notReady = QString::fromLatin1(reason);
            outcome->settled = true;
        })
        .fail([outcome](const QtPromise::QPromiseUndefinedException &) {
            outcome->undefined = true;
            outcome->settled = true;
        })
        .fail([outcome](const std::exception &e) {
            outcome->other = QString::fromLatin1(e.what());
            outcome->settled = true;
        });
    return outcome;
}

} // namespace storage_test

using namespace storage_test;

class TestStorage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Runs before each test and each data row. The counter gives db-1.sqlite, db-2.sqlite and
        // so on, so "create table" never meets an existing table and changes made by one test
        // don't reach the next.
        m_thread = std::make_unique<DatabaseThread>(
            m_dir.filePath(QStringLiteral("db-%1.sqlite").arg(++m_counter)));
        QVERIFY(m_thread->startAndOpen());
    }

    // Destroying the thread object joins it and removes the default connection, which the next
    // init() registers again.
    void cleanup() { m_thread.reset(); }

    void processStorageStartsNotReady()
    {
        // Relies on no other test giving the process-wide object a thread; the rest use local
        // Storage objects for that reason.
        Storage *storage = Storage::instance();
        QCOMPARE(Storage::instance(), storage);
        QVERIFY(!storage->isReady());

        bool mapped = false;
        auto outcome =
            watch(storage->exec(QStringLiteral("select name from contact"), {}, [&](QSqlQuery &) {
                mapped = true;
                return 0;
            }));
        // Rejected already, yet its continuations still run from the event loop.
        QVERIFY(!outcome->settled);
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->notReady, QStringLiteral("storage is not ready"));
        QVERIFY(!mapped);
    }

    void nullThreadIsRefused()
    {
        Storage storage;
        QSignalSpy ready(&storage, &Storage::readyChanged);
        storage.setThread(nullptr);
        QVERIFY(!storage.isReady());
        // The refused null must neither announce readiness nor use up the single hand-over, which
        // the second half then performs.
        QCOMPARE(ready.count(), 0);

        // A real hand-over still works afterwards.
        storage.setThread(m_thread.get());
        QVERIFY(storage.isReady());
        QCOMPARE(ready.count(), 1);
        auto outcome = watch(
            storage.exec(QStringLiteral("select count(*) from contact"), {}, [](QSqlQuery &query) {
                query.next();
                return query.value(0).toInt();
            }));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->value, 3);
    }

    void handOverHappensOnce()
    {
        Storage storage;
        QSignalSpy ready(&storage, &Storage::readyChanged);
        storage.start(m_thread.get());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().toBool(), true);

        // A running thread, so if the second hand-over were accepted the query could execute there
        // and ranOn would reveal it.
        QThread other;
        other.start();
        storage.setThread(&other);
        storage.setThread(nullptr);
        QCOMPARE(ready.count(), 1);
        QVERIFY(storage.isReady());

        QThread *ranOn = nullptr;
        auto outcome = watch(storage.exec(QStringLiteral("select 1"), {}, [&](QSqlQuery &) {
            ranOn = QThread::currentThread();
            return 1;
        }));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(ranOn, m_thread.get());
        // A QThread must have finished before its object is destroyed.
        other.quit();
        other.wait();
    }

    void queryRunsOnStorageThreadWithoutBlockingCaller()
    {
        Storage storage;
        storage.setThread(m_thread.get());

        // The storage thread is busy: exec must still return at once.
        m_thread->hold();
        // Written by the mapper on the storage thread and read after done.wait(), when the mapper
        // has already returned.
        QThread *mapperThread = nullptr;
        QThread *continuationThread = nullptr;
        Names names;
        auto promise = storage.exec(QStringLiteral("select name from contact where name <> ? "
                                                   "order by name"),
            { QStringLiteral("Boris") }, [&](QSqlQuery &query) {
                mapperThread = QThread::currentThread();
                return readNames(query);
            });
        // Reliable only because the thread is held; otherwise the query could finish before this
        // check.
        QVERIFY(promise.isPending());
        auto done = promise.then([&](const Names &result) {
            continuationThread = QThread::currentThread();
            names = result;
        });
        QVERIFY(promise.isPending());
        m_thread->release();

        // Processes events while waiting, which lets the continuation run on this thread.
        done.wait();
        QCOMPARE(mapperThread, m_thread.get());
        QCOMPARE(continuationThread, QThread::currentThread());
        QCOMPARE(names, Names({ QStringLiteral("Anna"), QStringLiteral("O'Brien") }));
    }

    void valuesAreBoundNotSpliced()
    {
        Storage storage;
        storage.setThread(m_thread.get());
        // Pasted between quotes, this would read name = 'x' or '1'='1' and match all three rows.
        // Bound as a value, it is compared as one string and matches none.
        const QString hostile = QStringLiteral("x' or '1'='1");
        auto outcome = watch(storage.query<Names>(
            QStringLiteral("select name from contact where name = ?"), { hostile }, readNames));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(outcome->value.isEmpty());

        auto quoted = watch(storage.query<Names>(QStringLiteral("select name from contact where "
                                                                "name = ?"),
            { QStringLiteral("O'Brien") }, readNames));
        QTRY_VERIFY(quoted->settled);
        QCOMPARE(quoted->value, Names({ QStringLiteral("O'Brien") }));
    }

    void failingStatementRejectsAndQueueGoesOn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("no such table") << QStringLiteral("select * from nothing") << QVariantList();
        QTest::newRow("syntax error") << QStringLiteral("selec name frm contact") << QVariantList();
        // Unlike the two rows above, this statement prepares correctly and fails on execution,
        // because a null is bound to a "not null" column.
        QTest::newRow("constraint") << QStringLiteral("insert into contact (name) values (?)")
                                    << QVariantList { QVariant() };
    }

    void failingStatementRejectsAndQueueGoesOn()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        Storage storage;
        storage.setThread(m_thread.get());

        bool mapped = false;
        auto failed = watch(storage.exec(sql, values, [&](QSqlQuery &) {
            mapped = true;
            return 0;
        }));
        // Queued behind the failing statement to show that a rejection doesn't stop the queue. The
        // count of 3 also proves the refused insert left no row.
        auto next = watch(
            storage.exec(QStringLiteral("select count(*) from contact"), {}, [](QSqlQuery &query) {
                query.next();
                return query.value(0).toInt();
            }));
        QTRY_VERIFY(next->settled);
        QTRY_VERIFY(failed->settled);
        QVERIFY(failed->undefined);
        QVERIFY(!mapped);
        QCOMPARE(next->value, 3);
    }

    void queriesRunInOrder()
    {
        Storage storage;
        storage.setThread(m_thread.get());

        QMutex mutex;
        QStringList order;
        auto note = [&](const QString &step) {
            QMutexLocker lock(&mutex);
            order.append(step);
        };
        // This mapper returns nothing, so the promise carries no value and can't go through
        // watch(); its state is checked directly below.
        auto inserted = storage.exec(QStringLiteral("insert into contact (name) values (?)"),
            { QStringLiteral("Vera") }, [&](QSqlQuery &) { note(QStringLiteral("insert")); });
        auto selected = watch(storage.exec(
            QStringLiteral("select name from contact order by id"), {}, [&](QSqlQuery &query) {
                note(QStringLiteral("select"));
                return readNames(query);
            }));
        QTRY_VERIFY(selected->settled);
        QVERIFY(inserted.isFulfilled());
        QCOMPARE(order, QStringList({ QStringLiteral("insert"), QStringLiteral("select") }));
        // Sorted by id, the new row comes last, so seeing it here shows the select ran after the
        // insert.
        QCOMPARE(selected->value.last(), QStringLiteral("Vera"));
    }

    void emptyResultResolvesWithEmptyList()
    {
        Storage storage;
        storage.setThread(m_thread.get());
        auto outcome = watch(storage.query<Names>(
            QStringLiteral("select name from contact where id > ?"), { 100 }, readNames));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(outcome->value.isEmpty());
        // An empty list is also the record's default value, so this check is what tells an empty
        // result from a rejection.
        QVERIFY(!outcome->undefined);
    }

    void throwingMapperRejectsWithItsError()
    {
        Storage storage;
        storage.setThread(m_thread.get());
        // The explicit int return type is needed: a body that only throws would be deduced as
        // void, which watch() can't hold.
        auto outcome = watch(storage.exec(QStringLiteral("select 1"), {},
            [](QSqlQuery &) -> int { throw std::runtime_error("bad row"); }));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->other, QStringLiteral("bad row"));

        auto next = watch(storage.exec(QStringLiteral("select 2"), {}, [](QSqlQuery &query) {
            query.next();
            return query.value(0).toInt();
        }));
        QTRY_VERIFY(next->settled);
        QCOMPARE(next->value, 2);
    }

    void finishedThreadTakesTheWorkerAlong()
    {
        Storage storage;
        QSignalSpy ready(&storage, &Storage::readyChanged);
        storage.setThread(m_thread.get());
        // Stops the thread but keeps its object alive, so Storage meets a finished thread rather
        // than a dangling pointer. The later quit() and wait() in cleanup are harmless.
        m_thread->quit();
        QVERIFY(m_thread->wait());

        auto outcome =
            watch(storage.exec(QStringLiteral("select 1"), {}, [](QSqlQuery &) { return 1; }));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->notReady, QStringLiteral("storage is not ready"));
        // Readiness records that a hand-over took place, not that the thread still runs. It stays
        // true here although exec() now rejects with the "not ready" reason.
        QVERIFY(storage.isReady());
        QCOMPARE(ready.count(), 1);
    }

    void abandonedDeferredQueryRejects()
    {
        QtPromise::QPromise<int> abandoned = [] {
            auto deferred = QSharedPointer<Private::DeferredQuery<int>>::create();
            // The last reference to the deferred query goes when this lambda returns, with
            // resolve() never called. Its destruction must reject the promise, or a caller would
            // wait forever.
            return deferred->promise([](QSqlQuery &) { return 1; });
        }();
        QVERIFY(abandoned.isRejected());
        auto outcome = watch(abandoned);
        QTRY_VERIFY(outcome->settled);
        QVERIFY(outcome->undefined);

        // One that completed stays fulfilled after its destruction.
        QtPromise::QPromise<int> completed = [] {
            auto deferred = QSharedPointer<Private::DeferredQuery<int>>::create();
            auto promise = deferred->promise([](QSqlQuery &) { return 7; });
            QSqlQuery query(static_cast<QSqlResult *>(nullptr)); // touches no database
            // Runs the mapper at once on this thread, so the promise holds 7 before the deferred
            // query is destroyed.
            deferred->resolve(query);
            return promise;
        }();
        QVERIFY(completed.isFulfilled());
        auto value = watch(completed);
        QTRY_VERIFY(value->settled);
        QCOMPARE(value->value, 7);
    }

private:
    kstest::TempHome m_home;
    // Declared before m_thread and so destroyed after it: a thread still alive closes its database
    // file before the directory is removed.
    QTemporaryDir m_dir;
    int m_counter = 0;
    std::unique_ptr<DatabaseThread> m_thread;
};

QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
