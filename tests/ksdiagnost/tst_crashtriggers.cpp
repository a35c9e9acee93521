/*
 * Checks the deliberate crash triggers, using this one executable in two roles. Started normally
 * it runs the tests; started with the trigger variable set it arms the triggers, pulls the named
 * one and is expected to die. The armed flag is shared by the whole process, so a test that sets
 * it has to clear it again.
 */
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include "ksdiagnost/crashtest.h"
#include "support/capturinglogger.h"

using ks::diagnost::crash::Test;

namespace {

const char *const kTriggerVariable = "KS_CRASH_TRIGGER";

using Trigger = void (*)();

const QMap<QString, Trigger> &Triggers()
{
    // The keys must equal the method names, because the disarmed test builds the expected log line
    // from them.
    static const QMap<QString, Trigger> triggers = {
        { QStringLiteral("AccessViolation"), &Test::AccessViolation },
        { QStringLiteral("Assertion"), &Test::Assertion },
        { QStringLiteral("DivisionByZero"), &Test::DivisionByZero },
        { QStringLiteral("InvalidParam"), &Test::InvalidParam },
        { QStringLiteral("OtherException"), &Test::OtherException },
        { QStringLiteral("PureVirtualCall"), &Test::PureVirtualCall },
    };
    return triggers;
}

/// Arms the triggers and pulls the one named in the environment.
int runTrigger()
{
    Test::Enable(true);
    // The name must be a key of the map; for others value() returns a null function pointer.
    Triggers().value(qEnvironmentVariable(kTriggerVariable))();
    // Reached when a trigger returns; the parent then sees a normal exit and its test fails.
    return 0;
}

} // namespace

class CrashTriggersTest : public QObject
{
    Q_OBJECT

private slots:
    void disarmedTriggersOnlyLog()
    {
        kstest::CapturingLogger log;
        QVERIFY(!Test::IsEnabled());
        for (auto it = Triggers().cbegin(); it != Triggers().cend(); ++it) {
            it.value()();
            QVERIFY(log.contains(QStringLiteral("Test::%1(): test is disabled!").arg(it.key())));
        }
    }

    void armingAndDisarming()
    {
        kstest::CapturingLogger log;
        Test::Enable(true);
        QVERIFY(Test::IsEnabled());
        QVERIFY(log.contains(QStringLiteral("Test::Enable(): 1")));
        // Even armed, this call logs its warning and returns here, or the lines after it could not
        // run.
        Test::Assertion();
        QVERIFY(log.contains(QStringLiteral("Test::Assertion(): now the program will crash!!!")));
        Test::Enable(false);
        QVERIFY(!Test::IsEnabled());
        QVERIFY(log.contains(QStringLiteral("Test::Enable(): 0")));
    }

    void armedTriggersEndTheProcess_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("exception") << QStringLiteral("OtherException");
        QTest::newRow("pure virtual call") << QStringLiteral("PureVirtualCall");
    }

    void armedTriggersEndTheProcess()
    {
        QFETCH(QString, trigger);
        QProcess child;
        // Starts from the current environment, since setProcessEnvironment() replaces all of it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kTriggerVariable), trigger);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
};

int main(int argc, char *argv[])
{
    // Has to come before the tests: a child that ran them would start children of its own.
    if (qEnvironmentVariableIsSet(kTriggerVariable))
        return runTrigger();
    QCoreApplication application(argc, argv);
    CrashTriggersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashtriggers.moc"
