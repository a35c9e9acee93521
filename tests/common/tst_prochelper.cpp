#include <QtTest/QtTest>

#include "common/tools/prochelper.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using tools::process::ProcHelper;

class TestProcHelper : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;
    QString m_sleeper;

private slots:
    void initTestCase()
    {
        m_sleeper = m_home.path() + QStringLiteral("/bin/ks-helper-sleeper");
        QVERIFY(QDir().mkpath(m_home.path() + QStringLiteral("/bin")));
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), m_sleeper));
    }

    void findsAndTerminatesAChildByItsFullPath()
    {
        QProcess child;
        child.start(m_sleeper, { QStringLiteral("300") });
        QVERIFY(child.waitForStarted());
        const quint32 pid = quint32(child.processId());
        const quint32 self = quint32(QCoreApplication::applicationPid());

        QCOMPARE(ProcHelper::FindProcessId(m_sleeper), pid);
        QCOMPARE(ProcHelper::FindChildProcessId(self, m_sleeper), pid);
        QCOMPARE(ProcHelper::FindChildProcessId(1, m_sleeper), 0u);

        kstest::CapturingLogger log;
        QCOMPARE(ProcHelper::FindProcessId(QStringLiteral("ks-helper-sleeper")), 0u);
        QCOMPARE(ProcHelper::FindProcessId(QStringLiteral("KS-HELPER-SLEEPER")), 0u);
        QVERIFY(log.contains(QStringLiteral("Process lookup needs a full path")));

        QVERIFY(ProcHelper::Terminate(pid));
        QTRY_COMPARE(child.state(), QProcess::NotRunning);
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QTRY_COMPARE(ProcHelper::FindProcessId(m_sleeper), 0u);
    }

    void neverFindsOrKillsItself()
    {
        QCOMPARE(ProcHelper::FindProcessId(QCoreApplication::applicationFilePath()), 0u);
        QVERIFY(ProcHelper::Terminate(quint32(QCoreApplication::applicationPid())));
        QVERIFY(ProcHelper::Terminate(0));
        // Still here: neither call signalled this process or its group.
        QVERIFY(QCoreApplication::instance());
    }
};

QTEST_GUILESS_MAIN(TestProcHelper)
#include "tst_prochelper.moc"
