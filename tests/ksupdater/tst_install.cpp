// Installing an assembled download folder over the installation, with backup, revert and
// restore.
#include <QtCore/QThread>

#include "channeltesting.h"
#include "ksupdater/iappcallback.h"

using updater::IUpdater;
using updater::Updater;
using namespace updatertest;

namespace {

// Notes what the engine hands over and answers with a fixed result, so a test can pick the
// outcome: 0 lets the installation go on, while 5 ends it and becomes the reported error code.
class RecordingCallback : public updater::IAppCallback
{
public:
    explicit RecordingCallback(int result)
        : m_result(result)
    {
    }
    int BeforeInstall(const QString &downloadPath, const QString &localPackagePath) override
    {
        download = downloadPath;
        installed = localPackagePath;
        // currentThread() names the thread that makes the call, so the comparison has to happen in
        // here; evaluated in the test body it would describe the test's own thread.
        onOwnThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        return m_result;
    }
    QString download;
    QString installed;
    bool onOwnThread = false;

private:
    int m_result;
};

} // namespace

// Each test fills a fresh EngineFixture, brings the engine to WAITING and only then calls
// Install(). The signal spies are created earlier, because a spy records nothing that was emitted
// before it existed.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void installReplacesTheFiles();
    void callbackCanStopTheInstallation();
    void missingInstallationIsNoError();
    void failedCopyIsRevertedAndRestored();
    void cancelWaitsForTheCopy();
};

void TestInstall::installReplacesTheFiles()
{
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    QVERIFY(makeTree(f.download, "2"));
    QVERIFY(writeFile(f.download + QStringLiteral("/.new-dotfile"), "new"));
    // There is no slash before .old, so this is a sibling of the installed folder and not a file
    // in it; it stays out of the listing of f.installed.
    QVERIFY(writeFile(f.installed + QStringLiteral(".old/leftover"), "from an earlier update"));
    // Taken before the engine runs and compared with both folders afterwards. The download folder
    // must still match it, so MOVING has to copy and leave its source in place.
    const QStringList expected = listing(f.download);
    RecordingCallback callback(0);
    Updater *engine = f.makeEngine();
    engine->SetAppCallback(&callback);
    QSignalSpy finished(engine, &IUpdater::finished);
    QSignalSpy progress(engine, &IUpdater::progress);
    QVERIFY(f.reach(QStringLiteral("WAITING")));

    engine->Install();
    QVERIFY(finished.wait(30000));
    QCOMPARE(f.stateNames(),
        QStringList({ "WAITING", "INSTALLING", "APPCALLBACK", "BACKUPREMOVING", "BACKUPING",
            "MOVING", "BACKUPCLEARING", "SUCCESS" }));
    QCOMPARE(listing(f.installed), expected);
    QCOMPARE(listing(f.download), expected);
    QVERIFY(!QFileInfo::exists(engine->BackupPath()));
    QCOMPARE(callback.download, f.download);
    QCOMPARE(callback.installed, f.installed);
    QVERIFY(callback.onOwnThread);
    QCOMPARE(progress.last().at(0).toInt(), 100);
    // The two-argument arg() fills both markers in one pass, so a percent sign in the first path
    // cannot be taken for a marker.
    QVERIFY(f.log.contains(QStringLiteral("BACKUPING: Successfully renamed from '%1' to '%2'!")
                               .arg(f.installed, engine->BackupPath())));
    QVERIFY(f.errors->isEmpty());
}

void TestInstall::callbackCanStopTheInstallation()
{
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    QVERIFY(makeTree(f.download, "2"));
    const QStringList before = listing(f.installed);
    RecordingCallback callback(5);
    Updater *engine = f.makeEngine();
    engine->SetAppCallback(&callback);
    QSignalSpy failed(engine, &IUpdater::failed);
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    engine->Install();
    QVERIFY(failed.wait());
    QCOMPARE(f.lastError(), 5);
    QCOMPARE(f.errors->last().at(1).toString(), QStringLiteral("Application callback failed!"));
    // mid(1) drops WAITING. Neither BACKUPREMOVING nor BACKUPING follows APPCALLBACK, so a
    // non-zero result stops the run before the installed folder is renamed.
    QCOMPARE(f.stateNames().mid(1), QStringList({ "INSTALLING", "APPCALLBACK", "FAILED" }));
    QCOMPARE(listing(f.installed), before);
}

// No tree is made at f.installed, so there is nothing to rename; that is only logged and the copy
// goes ahead. No callback is set either, so the engine has to manage without one.
void TestInstall::missingInstallationIsNoError()
{
    EngineFixture f;
    QVERIFY(makeTree(f.download, "2"));
    Updater *engine = f.makeEngine();
    QSignalSpy finished(engine, &IUpdater::finished);
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    engine->Install();
    QVERIFY(finished.wait(30000));
    QCOMPARE(listing(f.installed), listing(f.download));
    QVERIFY(f.log.contains(QStringLiteral("Cannot create backup.")));
}

// A file whose path is too long for the installation (not for the download folder) makes
// the copy fail half-way; the partial folder goes and the backup comes back.
void TestInstall::failedCopyIsRevertedAndRestored()
{
    EngineFixture f;
    // Read as path lengths, 1600 and 3000 add up to 4600, beyond the 4096 bytes Linux allows for a
    // path, while the shorter download folder still has room for 3000. The path is changed before
    // makeEngine() so that tree and engine agree on it.
    f.installed = f.root.filePath(deepPath(1600));
    QVERIFY(makeTree(f.installed, "1"));
    QVERIFY(makeTree(f.download, "2"));
    QVERIFY(writeFile(f.download + QLatin1Char('/') + deepPath(3000), "too deep to install"));
    const QStringList before = listing(f.installed);
    Updater *engine = f.makeEngine();
    QSignalSpy failed(engine, &IUpdater::failed);
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    engine->Install();
    QVERIFY(failed.wait(30000));
    // REVERTING has to precede RESTORING: the backup can take its old place only once the partial
    // folder is gone.
    QCOMPARE(f.stateNames().mid(4),
        QStringList({ "BACKUPING", "MOVING", "REVERTING", "RESTORING", "FAILED" }));
    QCOMPARE(f.lastError(), 600410);
    QCOMPARE(f.errors->last().at(1).toString(),
        QStringLiteral("Update failed! Restored from '%1'!").arg(engine->BackupPath()));
    // The integer division drops the last two digits, so any code from 700100 to 700199 passes.
    // The first error tells the cause, the last one (600410) how the whole update ended.
    QCOMPARE(f.errors->first().at(0).toInt() / 100, 7001); // the copier's own code first
    QCOMPARE(listing(f.installed), before);
    QVERIFY(!QFileInfo::exists(engine->BackupPath()));
}

// Stopping while the installed folder is being replaced would leave it half-done.
void TestInstall::cancelWaitsForTheCopy()
{
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    QVERIFY(makeTree(f.download, "2"));
    for (int i = 0; i < 200; ++i)
        QVERIFY(
            writeFile(f.download + QStringLiteral("/data/%1.bin").arg(i), QByteArray(2048, 'x')));
    Updater *engine = f.makeEngine();
    QSignalSpy finished(engine, &IUpdater::finished);
    QSignalSpy canceled(engine, &IUpdater::canceled);
    // Cancelling from the state change hits MOVING itself; a Cancel() placed after Install() could
    // arrive in an earlier state, where this test says nothing about the outcome.
    connect(engine, &IUpdater::stateChanged, engine, [engine](const QString &state) {
        if (state == QLatin1String("MOVING"))
            engine->Cancel();
    });
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    engine->Install();
    QVERIFY(finished.wait(30000));
    QCOMPARE(canceled.size(), 0);
    QCOMPARE(listing(f.installed), listing(f.download));
    QVERIFY(f.log.contains(QStringLiteral("MOVING: Cancel refused")));
}

// Creates a QCoreApplication without a GUI. The spies' wait() needs its event loop, and
// RecordingCallback compares threads with its instance.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
