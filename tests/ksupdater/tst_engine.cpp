// The engine's check and preparation against a release channel: what it finds, what it
// assembles in the download folder, and how it fails.
#include <QtNetwork/QNetworkReply>

#include "channeltesting.h"
#include "ksupdater/progressmodel.h"

using updater::IUpdater;
using updater::Updater;
using namespace updatertest;

// A check runs through WAITING, CHECKING, QUERYING and SCANNING and ends in ACTUAL or AVAILABLE. A
// download then continues from AVAILABLE through PREPARING to VERIFICATION and ends in SUCCESS or
// FAILED. The tests compare the recorded state names, so renaming or adding a state affects many
// of them.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void upToDateInstallation();
    void nothingNewerIsNotFetched_data();
    void nothingNewerIsNotFetched();
    void updateOffered_data();
    void updateOffered();
    void emptyPackageIsNothingToDo();
    void checkErrors_data();
    void checkErrors();
    void downloadAssemblesTheNewVersion();
    void verificationRejectsStrayFiles();
    void failedDownloadFails();
    void leftOverLinksAreNotFollowed_data();
    void leftOverLinksAreNotFollowed();
    void localUpdateVerification();
    void commandsFollowTheStates();
    void checkTimer();
    void valuesWithoutPackage();
};

void TestEngine::upToDateInstallation()
{
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    // The installed files themselves are published under a newer number. The version differs but
    // no file does, and the outcome is ACTUAL: past the version check, the files decide.
    f.channel.publish(kPackage, kNext, f.installed);
    Updater *engine = f.makeEngine();
    QSignalSpy actual(engine, &IUpdater::actual);
    QSignalSpy finished(engine, &IUpdater::finished);
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    // Before the first check nothing is known about the channel, so the engine must not claim to
    // be up to date.
    QVERIFY(!engine->IsActual());

    engine->Check();
    QVERIFY(actual.wait());
    QCOMPARE(
        f.stateNames(), QStringList({ "WAITING", "CHECKING", "QUERYING", "SCANNING", "ACTUAL" }));
    QVERIFY(engine->IsActual());
    // The channel's version is reported even though there is nothing to install from it.
    QCOMPARE(engine->AvailableVersion(), kNext);
    QVERIFY(f.log.contains(QStringLiteral("SCANNING: No changes found in packages.")));

    engine->Check(); // ignored in ACTUAL
    engine->Finish();
    // Check() is ignored in ACTUAL, so Finish() still finds the machine there and can stop it. Had
    // the check been accepted, the machine would have left ACTUAL and Finish() would have had no
    // effect.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(f.lastState(), QStringLiteral("SUCCESS"));
    QVERIFY(engine->IsActual());

    // Once stopped, only Cancel starts the machine again, without a cancellation.
    QSignalSpy canceled(engine, &IUpdater::canceled);
    // Cancel has two roles. On a stopped machine it restarts it into WAITING and emits nothing,
    // while in a running one it leads to CANCELED and emits canceled.
    engine->Cancel();
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    QCOMPARE(canceled.size(), 0);
    QVERIFY(f.log.contains(QStringLiteral("Restarting state machine...")));
}

// A channel with an older version than the installed one, with or without its build, offers
// only a downgrade: its index is never asked for, and that is no fault worth a warning.
void TestEngine::nothingNewerIsNotFetched_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("published");
    QTest::newRow("lower version") << QStringLiteral("5.14.9") << true;
    QTest::newRow("lower version, no build") << QStringLiteral("1.0.0.0") << false;
}

void TestEngine::nothingNewerIsNotFetched()
{
    QFETCH(QString, version);
    QFETCH(bool, published);
    EngineFixture f;
    QVERIFY(f.makeTrees());
    // Without publish() there is no index for the version, so a request for it would be answered
    // with an error. With publish() it would succeed quietly, and only the request list below
    // would reveal it.
    if (published)
        f.channel.publish(kPackage, version, f.package);
    else
        f.channel.setVersionText(version);
    Updater *engine = f.makeEngine();
    QSignalSpy actual(engine, &IUpdater::actual);
    QSignalSpy available(engine, &IUpdater::available);
    QSignalSpy checkError(engine, &IUpdater::checkError);
    engine->Check();
    QVERIFY(actual.wait());
    // SCANNING does not appear, because the comparison of files needs the index that was not
    // fetched.
    QCOMPARE(f.stateNames(), QStringList({ "WAITING", "CHECKING", "QUERYING", "ACTUAL" }));
    QVERIFY(engine->IsActual());
    QCOMPARE(available.size(), 0);
    QCOMPARE(checkError.size(), 0);
    QCOMPARE(f.errors->size(), 0);
    // Only the path is checked and not the number of requests, since a lower version is asked for
    // a second time with an id in the query.
    for (const kstest::HttpServer::Request &request : f.server.requests())
        QCOMPARE(request.path(), f.channel.versionPath());
    // A higher level number means a less severe message, so this demands that nothing at Warning
    // or above was logged.
    for (const kstest::CapturingLogger::Record &record : f.log.records())
        QVERIFY2(record.level > common::logger::Warning, qPrintable(record.text));
}

void TestEngine::updateOffered_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("newVersion");
    QTest::newRow("new version") << kNext << true;
    QTest::newRow("new major version") << QStringLiteral("6.0.0") << true;
    QTest::newRow("same version, other files") << kCurrent << false;
}

// available is emitted in each row, and one of two further signals tells why: updateAvailable for
// a new version, updateRequered for an unchanged version whose files differ from the installed
// ones. Exactly one of the two may appear.
void TestEngine::updateOffered()
{
    QFETCH(QString, version);
    QFETCH(bool, newVersion);
    EngineFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kPackage, version, f.package);
    Updater *engine = f.makeEngine();
    QSignalSpy available(engine, &IUpdater::available);
    QSignalSpy updateAvailable(engine, &IUpdater::updateAvailable);
    QSignalSpy updateRequered(engine, &IUpdater::updateRequered);
    engine->Check();
    QVERIFY(available.wait());
    QCOMPARE(f.lastState(), QStringLiteral("AVAILABLE"));
    QCOMPARE(updateAvailable.size(), newVersion ? 1 : 0);
    QCOMPARE(updateRequered.size(), newVersion ? 0 : 1);
    QVERIFY(!engine->IsActual());
    QCOMPARE(engine->AvailableVersion(), version);
    QVERIFY(f.log.contains(QStringLiteral("This files must be downloaded:")));
}

void TestEngine::emptyPackageIsNothingToDo()
{
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    f.channel.setVersionText(kNext);
    // The index is readable and names a build, but lists no files. The engine ends in ACTUAL with
    // a log line and does not offer an update to an empty folder.
    f.channel.setIndexBody(kPackage, kNext,
        "<packages><package name=\"application\"><build DownloadURL=\"https://x/\"/>"
        "</package></packages>");
    Updater *engine = f.makeEngine();
    QSignalSpy actual(engine, &IUpdater::actual);
    engine->Check();
    QVERIFY(actual.wait());
    QVERIFY(f.log.contains(QStringLiteral("Server package is empty!")));
}

// The last column counts checkError signals, one for each failed index request. Only the row with
// the absent index has them; version faults and unreadable texts go straight to the final failure.
// An index with a name that leads outside ends with the same code as one that cannot be parsed.
void TestEngine::checkErrors_data()
{
    QTest::addColumn<QByteArray>("versionBody");
    QTest::addColumn<int>("versionStatus");
    QTest::addColumn<QByteArray>("indexBody");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("checkErrors");
    const QByteArray version = kstest::ReleaseChannel::versionXml(kNext);
    QTest::newRow("version not readable")
        << QByteArray("<Version/>") << 200 << QByteArray() << 600103 << 0;
    QTest::newRow("version missing")
        << QByteArray() << 404 << QByteArray() << int(QNetworkReply::ContentNotFoundError) << 0;
    QTest::newRow("index not readable") << version << 200 << QByteArray("<packages") << 600202 << 0;
    QTest::newRow("index missing")
        << version << 200 << QByteArray() << int(QNetworkReply::ContentNotFoundError) << 3;
    QTest::newRow("index names a file outside")
        << version << 200
        << QByteArray("<packages><package name=\"application\"><build DownloadURL=\"https://x/\">"
                      "<file name=\"../../.profile\" size=\"1\"/></build></package></packages>")
        << 600202 << 0;
}

void TestEngine::checkErrors()
{
    QFETCH(QByteArray, versionBody);
    QFETCH(int, versionStatus);
    QFETCH(QByteArray, indexBody);
    QFETCH(int, code);
    QFETCH(int, checkErrors);
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    f.channel.setVersionBody(versionBody, versionStatus);
    // An empty body in the table means that no index is set for the version. The server then
    // answers "not found", which is what the "index missing" row expects.
    if (!indexBody.isEmpty())
        f.channel.setIndexBody(kPackage, kNext, indexBody);
    Updater *engine = f.makeEngine();
    QSignalSpy failed(engine, &IUpdater::failed);
    QSignalSpy checkError(engine, &IUpdater::checkError);
    engine->Check();
    QVERIFY(failed.wait());
    QCOMPARE(f.lastState(), QStringLiteral("FAILED"));
    QCOMPARE(f.lastError(), code);
    // However many tries were announced through checkError, the failure itself is reported once.
    QCOMPARE(f.errors->size(), 1);
    QCOMPARE(checkError.size(), checkErrors);
    // A failed check can be started again.
    engine->Check();
    QVERIFY(f.reach(QStringLiteral("QUERYING")));
}

void TestEngine::downloadAssemblesTheNewVersion()
{
    EngineFixture f;
    QVERIFY(f.makeTrees());
    // A name with a leading dot is easily skipped when folders are listed, so the package contains
    // one on purpose.
    QVERIFY(writeFile(f.package + QStringLiteral("/.hidden-new"), "dotfile"));
    QVERIFY(
        makeLink(QStringLiteral("../share/readme.txt"), f.package + QStringLiteral("/lib/readme")));
    f.channel.publish(kPackage, kNext, f.package, QStringLiteral("kavro-solvek"));
    Updater *engine = f.makeEngine();
    QSignalSpy finished(engine, &IUpdater::finished);
    QSignalSpy progress(engine, &IUpdater::progress);
    f.checkAndDownload();
    QVERIFY(finished.wait(30000));

    // The first five states belong to the check and end in AVAILABLE. Symlinks come after the
    // downloads, so that no file is written through a link made in this run, and verification sees
    // the finished tree.
    QCOMPARE(f.stateNames().mid(5),
        QStringList({ "PREPARING", "COPYING", "DOWNLOADING", "CREATINGSYMLINKS", "VERIFICATION",
            "SUCCESS" }));
    QCOMPARE(listing(f.download), listing(f.package));
    QCOMPARE(listing(f.installed).size(), 5); // untouched
    // Unchanged files come from the installation; links are made, not downloaded.
    const QString files = f.channel.filesPath(kPackage, kNext);
    // This file is the same in both trees and must be copied locally. The link next to it has no
    // content of its own, so a request for it would be a mistake as well.
    QCOMPARE(f.server.requests(files + QStringLiteral("/share/readme.txt")).size(), 0);
    QCOMPARE(f.server.requests(files + QStringLiteral("/lib/readme")).size(), 0);
    QCOMPARE(f.server.requests(files + QStringLiteral("/kavro-solvek")).size(), 1);
    // Two copied, four downloaded and one link make up the seven entries of the new package. The
    // two copied and the three to be deleted account for the five installed files.
    QVERIFY(f.log.contains(QStringLiteral("2 will be copied from local package.")));
    QVERIFY(f.log.contains(QStringLiteral("4 will be downloaded from server.")));
    QVERIFY(f.log.contains(QStringLiteral("1 symlinks will be created.")));
    QVERIFY(f.log.contains(QStringLiteral("3 will be deleted after update.")));
    QVERIFY(!progress.isEmpty());
    QVERIFY(progress.last().at(0).toInt() >= 99);
    // The index names the program relative to the package, and the engine returns it as a path in
    // the download folder, not in the installation.
    QCOMPARE(engine->PostExecPath(), QDir::cleanPath(f.download + QStringLiteral("/kavro-solvek")));
    QVERIFY(QFileInfo(engine->PostExecPath()).isFile());

    // Slots other than Cancel do nothing once the machine has stopped.
    engine->Check();
    QCoreApplication::processEvents();
    QCOMPARE(f.lastState(), QStringLiteral("SUCCESS"));
}

// The download folder must hold exactly the package, nothing more.
void TestEngine::verificationRejectsStrayFiles()
{
    EngineFixture f;
    QVERIFY(f.makeTrees());
    // The stray file is there before the engine runs. The preparation does not clear it away, so
    // it is still present at verification, which then rejects the folder although every package
    // file is correct.
    QVERIFY(writeFile(f.download + QStringLiteral("/stray.txt"), "left over"));
    f.channel.publish(kPackage, kNext, f.package);
    Updater *engine = f.makeEngine();
    QSignalSpy failed(engine, &IUpdater::failed);
    f.checkAndDownload();
    QVERIFY(failed.wait(30000));
    // The last state is the failure, so the one before it shows which step rejected the folder.
    QCOMPARE(f.stateNames().at(f.stateNames().size() - 2), QStringLiteral("VERIFICATION"));
    QCOMPARE(f.lastError(), Updater::VerificationFailed);
    QCOMPARE(f.errors->last().at(1).toString(), QStringLiteral("Verification failed"));
}

void TestEngine::failedDownloadFails()
{
    EngineFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kPackage, kNext, f.package);
    f.channel.setFault(kPackage, kNext, QStringLiteral("lib/libcore.so.1"),
        kstest::ReleaseChannel::Fault::WrongMd5);
    Updater *engine = f.makeEngine();
    QSignalSpy failed(engine, &IUpdater::failed);
    f.checkAndDownload();
    QVERIFY(failed.wait(30000));
    // The downloader's code arrives at the engine's listeners unchanged and is not replaced by a
    // code of the engine.
    QCOMPARE(f.errors->first().at(0).toInt(), 900103);
    QVERIFY(f.stateNames().contains(QStringLiteral("DOWNLOADING")));
    QVERIFY(!f.stateNames().contains(QStringLiteral("VERIFICATION")));
    QVERIFY(!QFileInfo::exists(f.download + QStringLiteral("/lib/libcore.so.1")));
}

// leftOver is the name of the old link in the download folder. name is an extra package entry, a
// link if linkTarget is set and a plain file otherwise. The last row adds no entry, because the
// unchanged file below "share" is copied anyway. The code tells which step stopped: linking,
// downloading or copying.
void TestEngine::leftOverLinksAreNotFollowed_data()
{
    QTest::addColumn<QString>("leftOver");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<int>("code");
    QTest::newRow("new link below it") << "plugins"
                                       << "plugins/victim.txt"
                                       << "../lib/libcore.so.1" << 600408;
    QTest::newRow("download below it") << "bin"
                                       << "bin/victim.txt" << QString() << 600500;
    QTest::newRow("new link's target through it") << "up"
                                                  << "current"
                                                  << "up/victim.txt" << 600408;
    QTest::newRow("copy below it") << "share" << QString() << QString() << 600402;
}

// A link left in the download folder by an earlier run, leading out of it, is never
// written, removed or linked through.
void TestEngine::leftOverLinksAreNotFollowed()
{
    QFETCH(QString, leftOver);
    QFETCH(QString, name);
    QFETCH(QString, linkTarget);
    QFETCH(int, code);
    EngineFixture f;
    QVERIFY(f.makeTrees());
    const QString outside = f.root.filePath(QStringLiteral("tmp/victim"));
    QVERIFY(writeFile(outside + QStringLiteral("/victim.txt"), "must stay"));
    // The target counts from the folder holding the link, so it reaches the victim folder only
    // while the download folder also lies directly below "tmp". Moving either one would leave the
    // link dangling and the test without meaning.
    QVERIFY(makeLink(QStringLiteral("../victim"), f.download + QLatin1Char('/') + leftOver));
    const QString entry = f.package + QLatin1Char('/') + name;
    if (!name.isEmpty())
        QVERIFY(linkTarget.isEmpty() ? writeFile(entry, "new") : makeLink(linkTarget, entry));
    f.channel.publish(kPackage, kNext, f.package);
    Updater *engine = f.makeEngine();
    QSignalSpy failed(engine, &IUpdater::failed);
    f.checkAndDownload();
    QVERIFY(failed.wait(30000));
    QCOMPARE(f.errors->first().at(0).toInt(), code);
    // The folder must hold exactly the one file with its old content, which rules out writing,
    // removing and adding at once. The next check makes sure that the file was not replaced by a
    // link.
    QCOMPARE(listing(outside), QStringList { QStringLiteral("victim.txt=") + md5("must stay") });
    QVERIFY(!QFileInfo(outside + QStringLiteral("/victim.txt")).isSymLink());
}

// The client keeps the index of a download and checks the folder again at its next start.
void TestEngine::localUpdateVerification()
{
    EngineFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kPackage, kNext, f.package);
    Updater *engine = f.makeEngine();
    QSignalSpy finished(engine, &IUpdater::finished);
    f.checkAndDownload();
    QVERIFY(finished.wait(30000));
    const QString indexFile = f.root.filePath(QStringLiteral("update.xml"));
    // The text is the normalised index, which parses to the same build when it is read back from
    // disk.
    QVERIFY(writeFile(indexFile, engine->PackageXML().toUtf8()));
    // Clears the requests of the download, so that the empty list checked later speaks for the
    // second engine alone.
    f.server.clearRequests();

    // The next start: a new engine, no network.
    Updater *later = f.makeEngine();
    QSignalSpy verified(later, &IUpdater::localUpdateVerificationFinished);
    // The return value only says that the check could be started. The verdict comes later as the
    // argument of localUpdateVerificationFinished.
    QVERIFY(later->VerifyLocalUpdate(f.download, indexFile));
    QVERIFY(verified.wait());
    QCOMPARE(verified.last().at(0).toBool(), true);

    // The folder still has all its names, so only a look at the file itself can reveal the change.
    QVERIFY(writeFile(f.download + QStringLiteral("/share/readme.txt"), "tampered"));
    QVERIFY(later->VerifyLocalUpdate(f.download, indexFile));
    QVERIFY(verified.wait());
    QCOMPARE(verified.last().at(0).toBool(), false);
    QVERIFY(f.server.requests().isEmpty());

    // An absent index file or one without a build is refused at once with false. No signal
    // follows, which is why the count stays at the two earlier checks; a caller must not wait for
    // one after false.
    QVERIFY(!later->VerifyLocalUpdate(f.download, f.root.filePath(QStringLiteral("missing.xml"))));
    QVERIFY(writeFile(indexFile, "<packages/>"));
    QVERIFY(!later->VerifyLocalUpdate(f.download, indexFile));
    QCOMPARE(verified.size(), 2);
}

void TestEngine::commandsFollowTheStates()
{
    EngineFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kPackage, kNext, f.package);
    Updater *engine = f.makeEngine();
    QSignalSpy canceled(engine, &IUpdater::canceled);
    QSignalSpy available(engine, &IUpdater::available);
    QVERIFY(f.reach(QStringLiteral("WAITING")));

    engine->Cancel();
    QVERIFY(f.reach(QStringLiteral("CANCELED")));
    QCOMPARE(canceled.size(), 1);
    // CANCELED is not a stopped state: a check can start directly from it without going back to
    // WAITING.
    engine->Check();
    QVERIFY(available.wait());
    // A check from AVAILABLE queries the channel again.
    engine->Check();
    QVERIFY(available.wait());
    // The channel's version is newer, so each check needs one version request and two checks give
    // two.
    QCOMPARE(f.server.requests(f.channel.versionPath()).size(), 2);
    QCOMPARE(f.stateNames().count(QStringLiteral("CHECKING")), 2);
    engine->Wait();
    QVERIFY(f.reach(QStringLiteral("WAITING")));
    engine->Finish(); // only ACTUAL finishes
    engine->Download(); // only AVAILABLE downloads
    // Commands may take effect only when events are handled, so the queue is run before the state
    // is compared.
    QCoreApplication::processEvents();
    QCOMPARE(f.lastState(), QStringLiteral("WAITING"));
}

void TestEngine::checkTimer()
{
    EngineFixture f;
    QVERIFY(makeTree(f.installed, "1"));
    f.channel.publish(kPackage, kCurrent, f.installed);
    Updater *engine = f.makeEngine();
    QCOMPARE(engine->CheckInterval(), Updater::DefaultCheckInterval);
    // This is the largest 32-bit signed integer, the upper limit of a timer interval given as int.
    // Both the default and a negative interval come out as this value, while CheckInterval() still
    // returns what was set.
    QCOMPARE(engine->CheckTimerInterval(), 2147483647);
    engine->SetCheckInterval(-1);
    QCOMPARE(engine->CheckInterval(), -1);
    QCOMPARE(engine->CheckTimerInterval(), 2147483647);

    // With no interval a check starts as soon as WAITING is entered.
    QSignalSpy actual(engine, &IUpdater::actual);
    // The interval is applied when WAITING is entered, so the test leaves the state with Cancel()
    // and comes back with Wait(). No Check() is called; the actual signal can only come from the
    // check that the timer started.
    engine->SetCheckInterval(0);
    engine->Cancel();
    QVERIFY(f.reach(QStringLiteral("CANCELED")));
    engine->Wait();
    QVERIFY(actual.wait());
}

// No check has run, so there is no package yet. The values from the configuration are available
// all the same, and those that come from a package are empty strings.
void TestEngine::valuesWithoutPackage()
{
    EngineFixture f;
    Updater *engine = f.makeEngine();
    QCOMPARE(engine->URL(), f.channel.updateUrl().toString());
    QCOMPARE(engine->PackageName(), kPackage);
    QCOMPARE(engine->BackupPath(), f.installed + QStringLiteral(".old"));
    QVERIFY(engine->AvailableVersion().isEmpty());
    QVERIFY(engine->PackageXML().isEmpty());
}

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
