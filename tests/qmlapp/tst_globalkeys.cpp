// The system-wide keys on a real X server: the probe grabs keys and presses them with
// XTest under xvfb-run.

#include <QtCore/QProcess>
#include <QtTest/QTest>

#include "support/xvfbrun.h"

class TestGlobalKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysAreGrabbedAndPressed();
};

void TestGlobalKeys::keysAreGrabbedAndPressed()
{
    if (!kstest::XvfbRun::IsAvailable())
        QSKIP("xvfb-run is not installed");
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.setProcessEnvironment(kstest::XvfbRun::Environment());
    kstest::XvfbRun::Start(probe, QStringLiteral(KS_GLOBALKEYS_PROBE), {});
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestGlobalKeys)
#include "tst_globalkeys.moc"
