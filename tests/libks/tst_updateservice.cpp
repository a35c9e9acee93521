// The update service against a release channel on the local test server: what it finds,
// what it downloads and keeps, and what it hands to the installation.
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include <memory>

#include "../ksupdater/updatertesting.h"
#include "common/http/tlstrust.h"
#include "ksupdater/iupdater.h"
#include "libks/app/updateservice.h"
#include "support/fakes/releasechannel.h"
#include "support/httpserver.h"

using ks::app::UpdateService;

namespace {

const QString kUpdatePackage = QStringLiteral("application");
const QString kUpdateCurrent = QStringLiteral("5.15.1");
const QString kUpdateNext = QStringLiteral("5.15.2");

/// Everything the service hands to the rest of the client, as recorded calls.
struct UpdateRecorder
{
    bool autoUpdate = true;
    bool installSucceeds = true;
    QStringList installed; // folders handed to the installation
    int updaterStarts = 0;
    QStringList infos; // "title|text"
    QStringList errors;
};

class UpdateFixture
{
public:
    UpdateFixture()
    {
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
        installed = root.filePath(QStringLiteral("installation/application"));
        download = root.filePath(QStringLiteral("data/update/package"));
        release = root.filePath(QStringLiteral("release"));
    }
    ~UpdateFixture()
    {
        service.reset();
        common::http::TlsTrust::SetExtraCaCertificates({});
    }

    bool makeTrees()
    {
        return updatertest::makeTree(installed, "1") && updatertest::makeTree(release, "2");
    }

    /// A new service, as at a start of the client; the periodic check is left out.
    UpdateService *start()
    {
        UpdateService::Options options;
        options.channelUrl = channel.updateUrl().toString();
        options.channels = { { QStringLiteral("production"), options.channelUrl },
            { QStringLiteral("beta"), beta.updateUrl().toString() } };
        options.downloadFolder = download;
        options.currentVersion = kUpdateCurrent;
        options.packageName = kUpdatePackage;
        options.installedFolder = installed;
        options.firstCheckDelayMs = firstCheckDelayMs;
        UpdateRecorder *r = &recorder;
        options.autoUpdateEnabled = [r] { return r->autoUpdate; };
        options.installDownloaded = [r](const QString &folder) {
            r->installed.append(folder);
            return r->installSucceeds;
        };
        options.updateApplication = [r] { ++r->updaterStarts; };
        options.showInfo = [r](const QString &title, const QString &text) {
            r->infos.append(title + QLatin1Char('|') + text);
        };
        options.showError = [r](const QString &text) { r->errors.append(text); };
        service.reset();
        service = std::make_unique<UpdateService>(&network, options);
        return service.get();
    }

    /// Checks as the user does and waits until the new version is offered.
    bool offered()
    {
        QSignalSpy available(service.get(), &UpdateService::updateAvailable);
        service->CheckUpdate();
        return available.wait(30000) && available.first().at(0).toString() == kUpdateNext;
    }

    QTemporaryDir root;
    QNetworkAccessManager network;
    kstest::HttpServer server { kstest::HttpServer::Tls::Trusted };
    kstest::ReleaseChannel channel { server };
    kstest::ReleaseChannel beta { server, QStringLiteral("/beta") };
    UpdateRecorder recorder;
    int firstCheckDelayMs = -1; // no check of the service's own schedule
    QString installed;
    QString download;
    QString release;
    std::unique_ptr<UpdateService> service;
};

} // namespace

class TestUpdateService : public QObject
{
    Q_OBJECT

private slots:
    void automaticUpdateDownloadsBeforeOffering();
    void nextStartInstallsTheDownload_data();
    void nextStartInstallsTheDownload();
    void withoutAutomaticUpdateTheUpdaterInstalls();
    void confirmedDownloadFallsBackToTheUpdater();
    void onlyTheUsersCheckIsAnswered();
    void failedUsersCheckIsReported();
    void channelSwitch();
};

void TestUpdateService::automaticUpdateDownloadsBeforeOffering()
{
    UpdateFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kUpdatePackage, kUpdateNext, f.release);
    UpdateService *service = f.start();
    QVERIFY(f.offered());
    // Offered only once the download is verified and waits with its index.
    QCOMPARE(updatertest::listing(f.download), updatertest::listing(f.release));
    QVERIFY(QFileInfo(service->IndexFile()).size() > 0);
    QVERIFY(!QFileInfo::exists(service->StagingFolder()));
    QCOMPARE(f.recorder.infos,
        QStringList {
            QStringLiteral("Обновление до версии 5.15.2|Выполняется загрузка обновления...") });

    QSignalSpy notAvailable(service, &UpdateService::localUpdateNotAvailable);
    service->OnUpdateConfirm();
    QTRY_COMPARE_WITH_TIMEOUT(f.recorder.installed, QStringList { f.download }, 30000);
    QCOMPARE(f.recorder.updaterStarts, 0);
    QCOMPARE(notAvailable.count(), 0);
}

void TestUpdateService::nextStartInstallsTheDownload_data()
{
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<bool>("dropIndex");
    QTest::addColumn<bool>("installs");
    QTest::newRow("automatic updating on") << true << false << true;
    QTest::newRow("automatic updating off") << false << false << false;
    QTest::newRow("folder without its index") << true << true << false;
}

void TestUpdateService::nextStartInstallsTheDownload()
{
    QFETCH(bool, autoUpdate);
    QFETCH(bool, dropIndex);
    QFETCH(bool, installs);
    UpdateFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kUpdatePackage, kUpdateNext, f.release);
    f.start();
    QVERIFY(f.offered());
    if (dropIndex)
        QVERIFY(QFile::remove(f.service->IndexFile()));

    f.recorder.autoUpdate = autoUpdate;
    UpdateService *service = f.start();
    QSignalSpy notAvailable(service, &UpdateService::localUpdateNotAvailable);
    service->CheckAutoUpdate();
    if (installs) {
        QTRY_COMPARE_WITH_TIMEOUT(f.recorder.installed, QStringList { f.download }, 30000);
        QCOMPARE(notAvailable.count(), 0);
        return;
    }
    // At once: the start goes on inside this call, and nothing of the download is kept.
    QCOMPARE(notAvailable.count(), 1);
    QVERIFY(f.recorder.installed.isEmpty());
    QVERIFY(!QFileInfo::exists(f.download));
    QVERIFY(!QFileInfo::exists(service->IndexFile()));
}

void TestUpdateService::withoutAutomaticUpdateTheUpdaterInstalls()
{
    UpdateFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kUpdatePackage, kUpdateNext, f.release);
    f.recorder.autoUpdate = false;
    UpdateService *service = f.start();
    QVERIFY(f.offered());
    QVERIFY(!QFileInfo::exists(f.download));
    QVERIFY(f.recorder.infos.isEmpty());
    service->OnUpdateConfirm();
    QTRY_COMPARE(f.recorder.updaterStarts, 1);
    QVERIFY(f.recorder.installed.isEmpty());
}

void TestUpdateService::confirmedDownloadFallsBackToTheUpdater()
{
    UpdateFixture f;
    QVERIFY(f.makeTrees());
    f.channel.publish(kUpdatePackage, kUpdateNext, f.release);
    UpdateService *service = f.start();
    QVERIFY(f.offered());
    // The downloaded package's own updater does not start: the installed one takes over.
    f.recorder.installSucceeds = false;
    QSignalSpy notAvailable(service, &UpdateService::localUpdateNotAvailable);
    service->OnUpdateConfirm();
    QTRY_COMPARE_WITH_TIMEOUT(f.recorder.updaterStarts, 1, 30000);
    QCOMPARE(f.recorder.installed.size(), 1);
    QCOMPARE(notAvailable.count(), 1);
    QVERIFY(!QFileInfo::exists(f.download));
    QVERIFY(!QFileInfo::exists(service->IndexFile()));
}

void TestUpdateService::onlyTheUsersCheckIsAnswered()
{
    UpdateFixture f;
    QVERIFY(updatertest::makeTree(f.installed, "1"));
    f.channel.publish(kUpdatePackage, kUpdateCurrent, f.installed);
    f.firstCheckDelayMs = 0;
    UpdateService *service = f.start();
    QSignalSpy current(service, &UpdateService::actualVersionUsed);
    // The check of the service's own schedule finds the installed version: nothing shown.
    auto *engine = service->findChild<updater::IUpdater *>();
    QVERIFY(engine);
    QSignalSpy engineCurrent(engine, &updater::IUpdater::actual);
    QTRY_COMPARE_WITH_TIMEOUT(engineCurrent.count(), 1, 30000);
    QCoreApplication::processEvents(); // the service takes the answer from the event loop
    QCOMPARE(current.count(), 0);
    QVERIFY(f.recorder.infos.isEmpty());

    // The user's check: one information, not a dialog that holds the window, and one signal.
    service->CheckUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(current.count(), 1, 30000);
    QCOMPARE(f.recorder.infos,
        QStringList {
            QStringLiteral("Проверка обновлений|Вы используете актуальную версию программы.") });
}

void TestUpdateService::failedUsersCheckIsReported()
{
    UpdateFixture f;
    QVERIFY(updatertest::makeTree(f.installed, "1"));
    f.channel.setVersionBody("gone", 404);
    UpdateService *service = f.start();
    QSignalSpy failed(service, &UpdateService::checkUpdateVersionFailed);
    service->CheckUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
    QCOMPARE(f.recorder.errors,
        QStringList { QStringLiteral(
            "Не удалось проверить обновления. Попробуйте повторить попытку позже.") });
}

void TestUpdateService::channelSwitch()
{
    UpdateFixture f;
    QVERIFY(f.makeTrees());
    f.beta.publish(kUpdatePackage, kUpdateNext, f.release);
    f.recorder.autoUpdate = false;
    UpdateService *service = f.start();
    // Names are exact; an unknown one leaves the channel as it was.
    for (const QString &bad : { QString(), QStringLiteral("Beta"), QStringLiteral("canary") })
        service->SetChannel(bad);
    service->SetChannel(QStringLiteral("beta"));
    QVERIFY(f.offered());
    QVERIFY(f.server.requests(f.channel.versionPath()).isEmpty());
}

QTEST_GUILESS_MAIN(TestUpdateService)
#include "tst_updateservice.moc"
