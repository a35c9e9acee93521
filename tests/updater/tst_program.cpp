// The updater program's parts: its command line, the programs it has started afterwards,
// its download folder, the watchdog callback, the instance markers and the uninstall
// values.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <memory>

#include "app/downloadfolder.h"
#include "app/instancemarker.h"
#include "app/queuedstart.h"
#include "app/uninstallentry.h"
#include "app/updatercallback.h"
#include "app/updateroptions.h"
#include "desktop/registry.h"
#include "support/capturinglogger.h"

using namespace ks::updater;

namespace {

// Puts a program name in front, because `QCommandLineParser::parse` takes the first entry for that
// and would otherwise skip a real option. An option the parser does not know ends the whole test
// program through `qFatal`, so the tests never go on with half-read options.
UpdaterOptions parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions(UpdaterOptions::List());
    if (!parser.parse(QStringList { QStringLiteral("updater") } + arguments))
        qFatal("%s", qPrintable(parser.errorText()));
    return UpdaterOptions(parser);
}

// Makes missing parent folders first and replaces a file that is already there. True means that
// the whole content was accepted, not just part of it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

/// A stand-in watchdog that writes its arguments, one start per line.
QString makeWatchdog(const QString &installation, const QString &log)
{
    const QString path = installation + QStringLiteral("/kswatchdog");
    // The script appends, and `$*` joins the arguments with spaces, so two starts leave two lines
    // and `lineCount` gives the number of starts.
    writeFile(path, QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(log).toUtf8());
    // A newly written file is not executable; without this the script could not be started.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A file that does not exist yet counts as 0, so a test can poll it before the first start. Only
// line ends are counted: a line still without its end is not a start yet.
int lineCount(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

} // namespace

// Qt Test calls the private slots, with `init` before and `cleanup` after each test function, also
// after a failed one. The tests therefore share no temporary folder, and the environment changes
// of one do not reach the next.
class TestProgram : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QByteArray m_savedTemp;
    QByteArray m_savedRuntime;
    kstest::CapturingLogger m_log;

private slots:
    // The folder is made before `TMPDIR` is changed and so lies in the temporary folder the
    // program was started with. This relies on the `cleanup` before it: with the old value still
    // set, the new folder would have to be made inside one that is already removed.
    void init()
    {
        // Markers (in the runtime folder, owner-only as made) and temporary folders of this
        // test alone.
        m_temp = std::make_unique<QTemporaryDir>();
        m_savedTemp = qgetenv("TMPDIR");
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp->path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_temp->path()));
    }

    void cleanup()
    {
        // The variables are put back before the folder goes, so they do not name a removed folder.
        qputenv("TMPDIR", m_savedTemp);
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        m_temp.reset();
    }

    void commandLine();
    void folders();
    void queuedStarts();
    void downloadFolderIsProvablyOwn();
    void instanceMarkers();
    void callbackWithoutWatchdog();
    void callbackStopsWatchdog();
    void callbackGivesUp();
    void uninstallValues();
};

void TestProgram::commandLine()
{
    // The quotes belong to the values here, since no shell takes them off, and the options must
    // come out without them. Both spellings are covered: `--name=value`, and `--datapath` with its
    // value as the next argument.
    const UpdaterOptions check = parse({ QStringLiteral("--check-update"),
        QStringLiteral("--pathToApp=\"/opt/kavro/application\""),
        QStringLiteral("--executor=\"/opt/kavro/application/kavro-solvek\""),
        QStringLiteral("--datapath"), QStringLiteral("\"/opt/kavro/data\"") });
    QVERIFY(check.IsCheckMode());
    QVERIFY(!check.IsInstallMode());
    QCOMPARE(check.pathToApp, QStringLiteral("/opt/kavro/application"));
    QCOMPARE(check.executor, QStringLiteral("/opt/kavro/application/kavro-solvek"));
    QCOMPARE(check.dataPath, QStringLiteral("/opt/kavro/data"));

    // Install mode needs a temporary folder and an installation folder together. The check above
    // has only the second, the next line only the first, and in the last case the temporary folder
    // is a pair of quotes, which counts as empty once they are taken off.
    QVERIFY(parse({ QStringLiteral("--pathToTmpDir=/tmp/x"), QStringLiteral("--pathToApp=/a") })
                .IsInstallMode());
    QVERIFY(!parse({ QStringLiteral("--pathToTmpDir=/tmp/x") }).IsInstallMode());
    QVERIFY(!parse({ QStringLiteral("--pathToTmpDir=\"\""), QStringLiteral("--pathToApp=/a") })
                 .IsInstallMode());
    QVERIFY(parse({ QStringLiteral("--kill") }).kill);
    const QStringList names { "kill", "check-update", "pathToTmpDir", "pathToApp", "logfile",
        "datapath", "executor" };
    // The names are compared as one flat list, so an option that is added, renamed, moved or given
    // a second name fails here until the list is changed too.
    QStringList listed;
    for (const QCommandLineOption &option : UpdaterOptions::List())
        listed += option.names();
    QCOMPARE(listed, names);
}

void TestProgram::folders()
{
    const QString program = QStringLiteral("/opt/kavro/application");
    // A relative folder is resolved against the parent of the program's folder, not the folder
    // itself: `downloads/x` with `/opt/kavro/application` gives `/opt/kavro/downloads/x`. An
    // absolute one is only tidied, and a missing one stays empty.
    QCOMPARE(parse({ QStringLiteral("--pathToTmpDir=downloads/x") }).TmpDirPath(program),
        QStringLiteral("/opt/kavro/downloads/x"));
    QCOMPARE(parse({ QStringLiteral("--pathToTmpDir=/tmp/a/../b") }).TmpDirPath(program),
        QStringLiteral("/tmp/b"));
    QVERIFY(parse({}).TmpDirPath(program).isEmpty());
    // A relative installation folder is not trusted; the default is used.
    QCOMPARE(parse({ QStringLiteral("--pathToApp=app") }).AppPackagePath(program), program);
    QCOMPARE(parse({ QStringLiteral("--pathToApp=/srv/app") }).AppPackagePath(program),
        QStringLiteral("/srv/app"));
}

void TestProgram::queuedStarts()
{
    // The paths are untidy on purpose: `/./` in the program and a slash at the end of the
    // installation folder must both be gone in the result.
    const QueuedStart run = QueuedStart::InstallRun(QStringLiteral("/tmp/Z/download/./updater"),
        QStringLiteral("/tmp/Z/download"), QStringLiteral("/opt/kavro/application/"),
        QStringLiteral("/opt/kavro/data"), QStringLiteral("/opt/kavro/application/kavro-solvek"));
    QCOMPARE(run.program, QStringLiteral("/tmp/Z/download/updater"));
    QCOMPARE(run.workingFolder, QStringLiteral("/tmp/Z/download"));
    QCOMPARE(run.arguments,
        QStringList({ "--pathToTmpDir=\"/tmp/Z/download\"",
            "--pathToApp=\"/opt/kavro/application\"", "--datapath=\"/opt/kavro/data\"",
            "--executor=\"/opt/kavro/application/kavro-solvek\"" }));
    // What the install-mode run reads back is what the check-mode run meant.
    const UpdaterOptions install = parse(run.arguments);
    QVERIFY(install.IsInstallMode());
    QCOMPARE(install.pathToTmpDir, QStringLiteral("/tmp/Z/download"));

    // Without an executor the client is looked for in the installation folder, which is also where
    // it runs. An executor that is given is used as it stands, even with no installation folder.
    const QueuedStart client =
        QueuedStart::Client(QString(), QStringLiteral("/opt/kavro/application"));
    QCOMPARE(client.program, QStringLiteral("/opt/kavro/application/kavro-solvek"));
    QCOMPARE(client.arguments, QStringList { QStringLiteral("--skip-update") });
    QCOMPARE(client.workingFolder, QStringLiteral("/opt/kavro/application"));
    QCOMPARE(QueuedStart::Client(QStringLiteral("/usr/bin/other"), QString()).program,
        QStringLiteral("/usr/bin/other"));
}

void TestProgram::downloadFolderIsProvablyOwn()
{
    // `Create` returns the inner `download` folder; the root that is owned is its parent, named
    // with the `ZAVEZ_` prefix and holding the marker file. The root must be recognised before and
    // after `mkpath`, and with a slash at the end.
    const QString download = DownloadFolder::Create();
    QVERIFY(download.endsWith(QStringLiteral("/download")));
    const QString root = QFileInfo(download).absolutePath();
    QVERIFY(QFileInfo(root).fileName().startsWith(QStringLiteral("ZAVEZ_")));
    QCOMPARE(DownloadFolder::OwnedRoot(download), root);
    QVERIFY(QDir().mkpath(download));
    QCOMPARE(DownloadFolder::OwnedRoot(download + QStringLiteral("/")), root);

    // Whatever else a command line names, nothing is taken for the updater's own.
    QVERIFY(DownloadFolder::OwnedRoot(root + QStringLiteral("/other")).isEmpty());
    QVERIFY(DownloadFolder::OwnedRoot(QDir::homePath() + QStringLiteral("/download")).isEmpty());
    // The name and the place fit, but there is no marker file in it.
    const QString unmarked = m_temp->filePath(QStringLiteral("ZAVEZ_1_2_abc/download"));
    QVERIFY(QDir().mkpath(unmarked));
    QVERIFY(DownloadFolder::OwnedRoot(unmarked).isEmpty());
    // Now the other way round: a copy of the real marker is there, but the folder holding it is
    // called `deeper` and lacks the prefix. `nested` itself is never made; it only serves to get
    // its parent folder created.
    const QString nested = m_temp->filePath(QStringLiteral("deeper/") + QFileInfo(root).fileName());
    QVERIFY(QDir().mkpath(QFileInfo(nested).absolutePath()));
    QVERIFY(QFile::copy(root + QLatin1Char('/') + DownloadFolder::MarkerName,
        m_temp->filePath(QStringLiteral("deeper/") + DownloadFolder::MarkerName)));
    QVERIFY(
        DownloadFolder::OwnedRoot(m_temp->filePath(QStringLiteral("deeper/download"))).isEmpty());
    // The link has a fitting name and leads to a root that really is owned, marker included, yet a
    // path through it must be refused.
    const QString link = m_temp->filePath(QStringLiteral("ZAVEZ_link"));
    QVERIFY(QFile::link(root, link));
    QVERIFY(DownloadFolder::OwnedRoot(link + QStringLiteral("/download")).isEmpty());
    QVERIFY(!DownloadFolder::RemoveAfterExit(QDir::homePath() + QStringLiteral("/download")));
}

void TestProgram::instanceMarkers()
{
    // `Lock` returns true when somebody else already holds the marker, so false is the success
    // here. The pointer lets the test give the marker up half-way.
    auto first = std::make_unique<InstanceMarker>(InstanceMarker::Kind::Client);
    QVERIFY(!first->IsHeld());
    QVERIFY(!first->Lock());
    QVERIFY(first->IsHeld());
    InstanceMarker second(InstanceMarker::Kind::Client);
    QVERIFY(second.Lock());
    // Each kind has its own marker: a held client marker says nothing about the watchdog.
    QVERIFY(!InstanceMarker(InstanceMarker::Kind::Watchdog).IsHeld());
    // `second` failed to lock and so holds nothing; once `first` is gone the marker is free,
    // although `second` still exists.
    first.reset();
    QVERIFY(!second.IsHeld());
}

void TestProgram::callbackWithoutWatchdog()
{
    UpdaterCallback callback(m_temp->filePath(QStringLiteral("data")));
    // With no watchdog program in the installation there is nothing to stop: the callback logs
    // that and returns 0, the same result as after a successful stop.
    QCOMPARE(callback.BeforeInstall(QString(), m_temp->filePath(QStringLiteral("missing"))), 0);
    QVERIFY(m_log.contains(QStringLiteral("doesn't exists!")));
    QCOMPARE(UpdaterCallback::WatchdogPath(QStringLiteral("/opt/app/")),
        QStringLiteral("/opt/app/kswatchdog"));
}

// The watchdog holds its marker until it has quit; the callback waits for that.
void TestProgram::callbackStopsWatchdog()
{
    const QString installation = m_temp->filePath(QStringLiteral("application"));
    const QString starts = m_temp->filePath(QStringLiteral("starts.txt"));
    makeWatchdog(installation, starts);
    // The test plays the watchdog's part by holding its marker; the script only records that it
    // was asked to quit.
    auto watchdogMarker = std::make_unique<InstanceMarker>(InstanceMarker::Kind::Watchdog);
    QVERIFY(!watchdogMarker->Lock());

    UpdaterCallback::Timing timing;
    timing.pauseMs = 0;
    UpdaterCallback callback(m_temp->filePath(QStringLiteral("data")), timing);
    int result = -1;
    // `BeforeInstall` blocks until the marker is free, and it is this thread that frees it, so the
    // call needs a thread of its own.
    std::unique_ptr<QThread> worker(
        QThread::create([&] { result = callback.BeforeInstall(QString(), installation); }));
    worker->start();
    // The stop request arrives; the watchdog "quits".
    QTRY_VERIFY_WITH_TIMEOUT(lineCount(starts) >= 1, 10000);
    watchdogMarker.reset();
    // `result` is written by the worker; it may be read only after this wait has succeeded.
    QVERIFY(worker->wait(20000));
    QCOMPARE(result, 0);
    QFile file(starts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the first line is compared, as the stop request may have been repeated before the
    // marker was freed. The quotes around the data folder are part of the argument itself.
    QCOMPARE(file.readLine().trimmed(),
        QByteArray("--kill --datapath=\"") + QFile::encodeName(m_temp->filePath("data")) + '"');
}

void TestProgram::callbackGivesUp()
{
    const QString installation = m_temp->filePath(QStringLiteral("application"));
    const QString starts = m_temp->filePath(QStringLiteral("starts.txt"));
    makeWatchdog(installation, starts);
    InstanceMarker watchdogMarker(InstanceMarker::Kind::Watchdog);
    QVERIFY(!watchdogMarker.Lock());

    UpdaterCallback::Timing timing;
    timing.pauseMs = 0;
    timing.sleepMs = 10;
    // The marker is held to the end of the test, so all five tests find it taken and the callback
    // returns `WatchdogStillRunning`. The short sleep keeps this quick.
    timing.markerTests = 5;
    UpdaterCallback callback(m_temp->filePath(QStringLiteral("data")), timing);
    QCOMPARE(
        callback.BeforeInstall(QString(), installation), UpdaterCallback::WatchdogStillRunning);
    // Five stop requests, each started.
    QTRY_COMPARE(lineCount(starts), 5);
    QVERIFY(m_log.contains(QStringLiteral("failed!")));
}

void TestProgram::uninstallValues()
{
    const QString file = m_temp->filePath(QStringLiteral("registry.ini"));
    desktop::Registry::SetFilePath(file);
    QVERIFY(UninstallEntry::Save(QStringLiteral("5.15.1")));
    {
        // The file is read back through `QSettings` directly, so the test checks what was really
        // stored and under which key.
        QSettings registry(file, QSettings::IniFormat);
        registry.beginGroup(QStringLiteral("HKEY_CURRENT_USER/") + UninstallEntry::KeyPath);
        QCOMPARE(registry.value(QStringLiteral("VersionMajor")).toUInt(), 5u);
        QCOMPARE(registry.value(QStringLiteral("VersionMinor")).toUInt(), 15u);
        QCOMPARE(registry.value(QStringLiteral("DisplayVersion")).toString(),
            QStringLiteral("5.15.1.0"));
    }
    // A registry file that cannot be written: a folder where the file should be.
    desktop::Registry::SetFilePath(m_temp->path());
    QVERIFY(!UninstallEntry::Save(QStringLiteral("5.15.1")));
    QVERIFY(m_log.contains(QStringLiteral("Can't open HKEY_CURRENT_USER for write!")));
    // The path is set for the whole process and would outlast this test, while the folder it names
    // is removed in `cleanup`.
    desktop::Registry::SetFilePath(QString());
}

// The main function made here creates no GUI application, so the tests need no display. The `.moc`
// include below it is needed because a class with `Q_OBJECT` is defined in a source file.
QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
