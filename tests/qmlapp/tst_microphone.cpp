#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "qmlapp/services/debugcrash.h"
#include "qmlapp/services/microphonechecker.h"

using QmlApp::MicrophonePermissionChecker;

class MicrophoneTest : public QObject
{
    Q_OBJECT

private slots:
    // The dialog is shown at most once per object; closing it writes false.
    void dialogShownOnce_data()
    {
        QTest::addColumn<QList<bool>>("writes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("changes");
        QTest::newRow("shown") << QList<bool> { true } << true << 1;
        QTest::newRow("same value twice") << QList<bool> { true, true } << true << 1;
        QTest::newRow("closed") << QList<bool> { true, false } << false << 2;
        QTest::newRow("not again after closing") << QList<bool> { true, false, true } << false << 2;
        QTest::newRow("false first") << QList<bool> { false, true } << true << 1;
    }

    void dialogShownOnce()
    {
        QFETCH(QList<bool>, writes);
        QFETCH(bool, shown);
        QFETCH(int, changes);
        MicrophonePermissionChecker checker;
        QSignalSpy spy(&checker, &MicrophonePermissionChecker::showMicrophonePermissionChanged);
        for (const bool value : writes)
            checker.setShowMicrophonePermission(value);
        QCOMPARE(checker.showMicrophonePermission(), shown);
        QCOMPARE(spy.size(), changes);
    }

    // The settings button is offered only when the program is installed.
    void settingsProgram()
    {
        MicrophonePermissionChecker checker;
        checker.SetSettingsProgram(QStringLiteral("ks-no-such-sound-settings"));
        QVERIFY(!checker.settingsAvailable());
        checker.openMicrophonePermission(); // nothing to start, nothing happens
        checker.SetSettingsProgram(QStringLiteral("sh"));
        QVERIFY(checker.settingsAvailable());
    }

    // Without the configuration's debugging the forced crash does nothing.
    void forcedCrashNeedsDebugging()
    {
        QVERIFY(!QmlApp::Debug::CrashAllowed());
        QmlApp::Debug().appCrash();
    }
};

QTEST_MAIN(MicrophoneTest)

#include "tst_microphone.moc"
