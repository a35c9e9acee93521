#include <QtTest/QtTest>

#include "desktop/processes.h"
#include "support/temphome.h"

using desktop::Processes;
using desktop::ProcessInfo;

class TestProcesses : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;
    QString m_sleeper;
    QProcess m_child;

    static bool contains(const QList<ProcessInfo> &list, qint64 pid)
    {
        return std::any_of(
            list.begin(), list.end(), [pid](const ProcessInfo &p) { return p.pid == pid; });
    }

private slots:
    void initTestCase()
    {
        // A program of our own under a path nothing else runs from.
        m_sleeper = m_home.path() + QStringLiteral("/bin/ks-sleeper");
        QVERIFY(QDir().mkpath(m_home.path() + QStringLiteral("/bin")));
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), m_sleeper));
        m_child.start(m_sleeper, { QStringLiteral("300") });
        QVERIFY(m_child.waitForStarted());
    }

    void cleanupTestCase()
    {
        m_child.kill();
        m_child.waitForFinished();
    }

    void listShowsThisProcessAndTheChild()
    {
        const QList<ProcessInfo> all = Processes::List();
        const auto self = std::find_if(all.begin(), all.end(),
            [](const ProcessInfo &p) { return p.pid == QCoreApplication::applicationPid(); });
        QVERIFY(self != all.end());
        QCOMPARE(self->executable,
            QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        QCOMPARE(self->userId, Processes::CurrentUserId());
        QVERIFY(self->startTime > 0);

        const auto child = std::find_if(all.begin(), all.end(),
            [this](const ProcessInfo &p) { return p.pid == m_child.processId(); });
        QVERIFY(child != all.end());
        QCOMPARE(child->parentPid, QCoreApplication::applicationPid());
        QCOMPARE(child->executable, m_sleeper);
    }

    void findMatchesTheFullPathOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("parent");
        QTest::addColumn<bool>("found");
        const qint64 self = QCoreApplication::applicationPid();
        QTest::newRow("full path") << m_sleeper << qint64(-1) << true;
        QTest::newRow("full path, this parent") << m_sleeper << self << true;
        QTest::newRow("full path, other parent") << m_sleeper << qint64(1) << false;
        QTest::newRow("uncleaned full path")
            << m_home.path() + QStringLiteral("/bin/../bin//ks-sleeper") << qint64(-1) << true;
        QTest::newRow("bare name") << QStringLiteral("ks-sleeper") << qint64(-1) << false;
        QTest::newRow("relative path") << QStringLiteral("bin/ks-sleeper") << qint64(-1) << false;
        QTest::newRow("other case")
            << m_home.path() + QStringLiteral("/bin/KS-SLEEPER") << qint64(-1) << false;
    }

    void findMatchesTheFullPathOnly()
    {
        QFETCH(QString, path);
        QFETCH(qint64, parent);
        QFETCH(bool, found);
        QCOMPARE(contains(Processes::Find(path, -1, parent), m_child.processId()), found);
    }

    void findFollowsLinksToTheProgram()
    {
        const QString link = m_home.path() + QStringLiteral("/sleeper-link");
        QVERIFY(QFile::link(m_sleeper, link));
        QVERIFY(contains(Processes::Find(link), m_child.processId()));
    }

    void findNeverReturnsThisProcess()
    {
        const QList<ProcessInfo> found = Processes::Find(QCoreApplication::applicationFilePath());
        QVERIFY(!contains(found, QCoreApplication::applicationPid()));
    }

    void terminateRefusesGroupsAndItself_data()
    {
        QTest::addColumn<qint64>("pid");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("minus one") << qint64(-1);
        QTest::newRow("too large") << qint64(1) + std::numeric_limits<int>::max();
        QTest::newRow("itself") << QCoreApplication::applicationPid();
    }

    void terminateRefusesGroupsAndItself()
    {
        QFETCH(qint64, pid);
        QVERIFY(!Processes::Terminate(pid));
        QCOMPARE(m_child.state(), QProcess::Running);
    }

    void terminatedChildIsNoLongerAlive()
    {
        QProcess child;
        child.start(m_sleeper, { QStringLiteral("300") });
        QVERIFY(child.waitForStarted());
        const QList<ProcessInfo> found =
            Processes::Find(m_sleeper, -1, QCoreApplication::applicationPid());
        const auto it = std::find_if(found.begin(), found.end(),
            [&child](const ProcessInfo &p) { return p.pid == child.processId(); });
        QVERIFY(it != found.end());
        QVERIFY(Processes::IsAlive(*it));

        QVERIFY(Processes::Terminate(child.processId()));
        // Ended but not yet reaped still counts as ended.
        QTRY_VERIFY(!Processes::IsAlive(*it));
        QTRY_COMPARE(child.state(), QProcess::NotRunning);
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const auto other = std::find_if(found.begin(), found.end(),
            [this](const ProcessInfo &p) { return p.pid == m_child.processId(); });
        QVERIFY(other != found.end());
        QVERIFY(Processes::IsAlive(*other));
        // A pid that now belongs to a process started at another time is not the one seen.
        ProcessInfo reused = *other;
        ++reused.startTime;
        QVERIFY(!Processes::IsAlive(reused));
    }

    void loadedFilesHoldTheProgramAndItsLibraries()
    {
        const QStringList files = Processes::LoadedFiles();
        QVERIFY(
            files.contains(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()));
        QVERIFY(std::any_of(files.begin(), files.end(),
            [](const QString &f) { return f.contains(QLatin1String("libkscommon")); }));
        QCOMPARE(files.size(), QSet<QString>(files.begin(), files.end()).size());
    }
};

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
