// The markers between processes: a holder that dies leaves nothing behind, and a program a
// holder starts does not hold the marker for it. The program runs itself as the other
// process.
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include "desktop/sharedmarker.h"

using desktop::SharedMarker;

namespace {

const char kRole[] = "KS_MARKER_TEST_ROLE";
const QString kSemaphore = QStringLiteral("ks-test-semaphore");
const QString kSegment = QStringLiteral("ks-test-segment");

/// The other process: holds the marker (role "hold") or holds nothing ("idle"), says so on
/// its output and waits to be killed.
int RunRole(const QByteArray &role)
{
    SharedMarker marker(kSemaphore, kSegment);
    if (role == "hold" && marker.Acquire() != SharedMarker::State::Created)
        return 3;
    fputs("ready\n", stdout);
    fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

} // namespace

class TestSharedMarker : public QObject
{
    Q_OBJECT

private:
    bool start(QProcess &process, const char *role)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRole), QString::fromLatin1(role));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {});
        return process.waitForStarted() && process.waitForReadyRead(20000) &&
            process.readLine().trimmed() == "ready";
    }

    static void stop(QProcess &process)
    {
        process.kill();
        process.waitForFinished();
    }

    QTemporaryDir m_runtime;

private slots:
    void init()
    {
        // A runtime folder of this test alone (owner-only, as Qt insists).
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void aKilledHolderLeavesNothingBehind()
    {
        QProcess holder;
        QVERIFY(start(holder, "hold"));
        SharedMarker marker(kSemaphore, kSegment);
        QVERIFY(marker.IsHeld());
        QCOMPARE(marker.Acquire(), SharedMarker::State::HeldElsewhere);
        marker.Release();
        // No chance to let go: the system does it.
        stop(holder);
        QVERIFY(!marker.IsHeld());
        QCOMPARE(marker.Acquire(), SharedMarker::State::Created);
        QVERIFY(marker.IsAttached());
    }

    void aStartedProgramDoesNotInheritTheMarker()
    {
        SharedMarker marker(kSemaphore, kSegment);
        QCOMPARE(marker.Acquire(), SharedMarker::State::Created);
        QProcess child;
        QVERIFY(start(child, "idle"));
        marker.Release();
        QVERIFY(!SharedMarker(kSemaphore, kSegment).IsHeld());
        stop(child);
    }

    void holdersInOneProcessSeeEachOther()
    {
        auto first = std::make_unique<SharedMarker>(kSemaphore, kSegment);
        QCOMPARE(first->Acquire(), SharedMarker::State::Created);
        SharedMarker second(kSemaphore, kSegment);
        QCOMPARE(second.Acquire(), SharedMarker::State::HeldElsewhere);
        first.reset();
        // The second holder keeps it.
        QVERIFY(SharedMarker(kSemaphore, kSegment).IsHeld());
        second.Release();
        QVERIFY(!SharedMarker(kSemaphore, kSegment).IsHeld());
        QVERIFY(!SharedMarker(kSemaphore, QStringLiteral("ks-test-other")).IsHeld());
    }
};

int main(int argc, char *argv[])
{
    const QByteArray role = qgetenv(kRole);
    QCoreApplication app(argc, argv);
    if (!role.isEmpty())
        return RunRole(role);
    TestSharedMarker test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedmarker.moc"
