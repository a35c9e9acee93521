// The updater program run for real against a release channel on the local test server:
// a fake installation with a stand-in client, the check-mode run that downloads and
// starts the downloaded updater in install mode, and the install-mode run that replaces
// the files and starts the client again; then an installation that fails half-way and is
// put back.
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "app/instancemarker.h"
#include "app/uninstallentry.h"
#include "ksupdater/updatertesting.h"
#include "support/fakes/releasechannel.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using kstest::HttpServer;
using kstest::ReleaseChannel;
using namespace updatertest;

namespace {

const QString kPackage = QStringLiteral("application");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private:
    /// An installation: "<base>/application" with the updater and a stand-in client, and
    /// "<base>/data" with the configuration that names the test channel.
    void makeInstallation(const QString &base)
    {
        m_application = base + QStringLiteral("/application");
        m_data = base + QStringLiteral("/data");
        QVERIFY(makeTree(m_application, "1"));
        writeClient(m_application, "old");
        QVERIFY(QFile::copy(m_updaterProgram, m_application + QStringLiteral("/updater")));
        QVERIFY(writeFile(m_data + QStringLiteral("/settings/config.yml"),
            QStringLiteral("channels:\n  current: test\n  custom:\n    test:\n"
                           "      updateUrl: %1\n")
                .arg(m_channel->updateUrl().toString())
                .toUtf8()));
    }

    void writeClient(const QString &folder, const QByteArray &flavour)
    {
        const QString client = folder + QStringLiteral("/kavro-solvek");
        QVERIFY(writeFile(client,
            "#!/bin/sh\necho \"" + flavour + " $*\" >> '" + QFile::encodeName(m_starts) + "'\n"));
        QVERIFY(QFile::setPermissions(client,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    }

    /// The next version: the same installation with a new client, new files, a dotfile
    /// and a relative link.
    QString makePackage(const QString &version)
    {
        const QString package = m_root.filePath(
            QStringLiteral("package-%1-%2").arg(QTest::currentTestFunction(), version));
        [&] {
            QVERIFY(makeTree(package, version.toUtf8()));
            writeClient(package, "new");
            QVERIFY(QFile::copy(m_updaterProgram, package + QStringLiteral("/updater")));
            QVERIFY(writeFile(package + QStringLiteral("/share/notes.txt"), version.toUtf8()));
            QVERIFY(makeLink(
                QStringLiteral("../share/notes.txt"), package + QStringLiteral("/lib/notes")));
        }();
        return package;
    }

    /// Runs the installed updater; returns its exit code. The event loop runs meanwhile:
    /// the channel answers from this thread.
    int runUpdater(const QStringList &arguments)
    {
        QProcess updater;
        updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        updater.setStandardOutputFile(QProcess::nullDevice());
        QSignalSpy finished(&updater, &QProcess::finished);
        updater.start(m_application + QStringLiteral("/updater"), arguments);
        if (!finished.wait(180000)) {
            updater.kill();
            updater.waitForFinished();
            return -1000;
        }
        return updater.exitStatus() == QProcess::NormalExit ? updater.exitCode() : -2000;
    }

    QStringList checkArguments() const
    {
        return { QStringLiteral("--check-update"),
            QStringLiteral("--pathToApp=\"%1\"").arg(m_application),
            QStringLiteral("--datapath=\"%1\"").arg(m_data),
            QStringLiteral("--executor=\"%1/kavro-solvek\"").arg(m_application) };
    }

    QStringList clientStarts() const
    {
        return QString::fromUtf8(readFile(m_starts)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    /// The updater's temporary folders (download folders) in the test's temporary folder.
    QStringList temporaryFolders() const
    {
        return QDir(m_temp).entryList({ QStringLiteral("ZAVEZ_*") }, QDir::Dirs | QDir::Hidden);
    }

    /// The log of the install-mode run, which lives beside its download folder.
    QByteArray installRunLog() const
    {
        QByteArray log;
        for (const QString &folder : temporaryFolders())
            log += readFile(m_temp + QLatin1Char('/') + folder +
                QStringLiteral("/data/logs/kavro-updater.log"));
        return log;
    }

    QVariant uninstallValue(const QString &name) const
    {
        QSettings registry(m_registry, QSettings::IniFormat);
        return registry.value(QStringLiteral("HKEY_CURRENT_USER/") +
            ks::updater::UninstallEntry::KeyPath + QLatin1Char('/') + name);
    }

    std::unique_ptr<kstest::TempHome> m_home;
    QTemporaryDir m_root;
    QString m_temp;
    QString m_registry;
    QString m_starts;
    QString m_updaterProgram;
    QString m_application;
    QString m_data;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<ReleaseChannel> m_channel;

private slots:
    void initTestCase()
    {
        m_updaterProgram = qEnvironmentVariable("KS_BINARY_DIR") + QStringLiteral("/bin/updater");
        QVERIFY2(QFileInfo(m_updaterProgram).isExecutable(), qPrintable(m_updaterProgram));
    }

    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_temp = m_root.filePath(QStringLiteral("tmp-") + QTest::currentTestFunction());
        QVERIFY(QDir().mkpath(m_temp));
        // Markers, single-instance sockets and download folders of this test alone; the
        // updater's processes inherit all of it.
        qputenv("TMPDIR", QFile::encodeName(m_temp));
        m_registry = m_root.filePath(QStringLiteral("registry.ini"));
        qputenv("KS_REGISTRY_FILE", QFile::encodeName(m_registry));
        m_starts = m_root.filePath(QStringLiteral("client-starts.txt"));
        QFile::remove(m_starts);
        QFile::remove(m_registry);
        // The program receives no test authority: the channel is reached over plain HTTP.
        m_server = std::make_unique<HttpServer>(HttpServer::Tls::None);
        m_channel = std::make_unique<ReleaseChannel>(*m_server);
    }

    void cleanup()
    {
        m_channel.reset();
        m_server.reset();
        m_home.reset();
        qunsetenv("KS_REGISTRY_FILE");
        qunsetenv("TMPDIR");
    }

    void withoutOptionsOnlyTheClientStarts();
    void runningClientMeansNoUpdate();
    void updateInTwoRuns();
    void failedInstallationIsPutBack();
    void channelTrustedThroughTheClientsSettings();
};

void TestEndToEnd::withoutOptionsOnlyTheClientStarts()
{
    makeInstallation(m_root.filePath(QStringLiteral("plain")));
    QCOMPARE(runUpdater({}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        clientStarts(), QStringList { QStringLiteral("old --skip-update") }, 30000);
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(temporaryFolders().isEmpty());
}

void TestEndToEnd::runningClientMeansNoUpdate()
{
    makeInstallation(m_root.filePath(QStringLiteral("busy")));
    m_channel->publish(kPackage, QStringLiteral("5.15.2"), makePackage(QStringLiteral("5.15.2")),
        QStringLiteral("updater"));
    ks::updater::InstanceMarker client(ks::updater::InstanceMarker::Kind::Client);
    QVERIFY(!client.Lock());
    QCOMPARE(runUpdater(checkArguments()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        clientStarts(), QStringList { QStringLiteral("old --skip-update") }, 30000);
    QVERIFY(m_server->requests().isEmpty());
}

void TestEndToEnd::updateInTwoRuns()
{
    makeInstallation(m_root.filePath(QStringLiteral("installation")));
    const QString package = makePackage(QStringLiteral("5.15.2"));
    m_channel->publish(kPackage, QStringLiteral("5.15.2"), package, QStringLiteral("updater"));

    // Check mode: the package is assembled and the downloaded updater queued.
    QCOMPARE(runUpdater(checkArguments()), 0);
    // Install mode, started by the first run: files replaced, client started again.
    QTRY_COMPARE_WITH_TIMEOUT(
        clientStarts(), QStringList { QStringLiteral("new --skip-update") }, 120000);
    QCOMPARE(listing(m_application), listing(package));
    QVERIFY(!QFileInfo::exists(m_application + QStringLiteral(".old")));
    QCOMPARE(uninstallValue(QStringLiteral("VersionMajor")).toUInt(), 5u);
    QCOMPARE(uninstallValue(QStringLiteral("VersionMinor")).toUInt(), 15u);
    QCOMPARE(
        uninstallValue(QStringLiteral("DisplayVersion")).toString(), QStringLiteral("5.15.1.0"));

    // Only what changed came over the network.
    const QString files = m_channel->filesPath(kPackage, QStringLiteral("5.15.2"));
    QCOMPARE(m_server->requests(files + QStringLiteral("/share/readme.txt")).size(), 0);
    QCOMPARE(m_server->requests(files + QStringLiteral("/kavro-solvek")).size(), 1);
    const QByteArray checkLog = readFile(m_data + QStringLiteral("/logs/kavro-updater.log"));
    QVERIFY(checkLog.contains("Update is ready for install!"));

    // The install-mode run removes its temporary folder once it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(temporaryFolders().isEmpty(), 60000);

    // Up to date now: a check finds nothing and only restarts the client.
    QFile::remove(m_starts);
    QCOMPARE(runUpdater(checkArguments()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        clientStarts(), QStringList { QStringLiteral("new --skip-update") }, 30000);
    QVERIFY(readFile(m_data + QStringLiteral("/logs/kavro-updater.log"))
                .contains("Version is actual!"));
    QTRY_VERIFY_WITH_TIMEOUT(temporaryFolders().isEmpty(), 60000);
}

// A file whose path is too long for the installation folder makes the copy fail half-way:
// the old version is put back and the client started again.
void TestEndToEnd::failedInstallationIsPutBack()
{
    makeInstallation(m_root.filePath(deepPath(1600)));
    const QStringList before = listing(m_application);
    const QString package = makePackage(QStringLiteral("5.15.3"));
    QVERIFY(writeFile(package + QLatin1Char('/') + deepPath(3000), "does not fit"));
    m_channel->publish(kPackage, QStringLiteral("5.15.3"), package, QStringLiteral("updater"));

    QCOMPARE(runUpdater(checkArguments()), 0);
    // The install-mode run fails and shows why; its window stays until it is closed.
    QTRY_VERIFY_WITH_TIMEOUT(installRunLog().contains("Updater failed!"), 120000);
    QVERIFY(installRunLog().contains("Update failed! Restored from"));
    QCOMPARE(listing(m_application), before);
    QVERIFY(!QFileInfo::exists(m_application + QStringLiteral(".old")));
    QVERIFY(clientStarts().isEmpty());

    // Closing it (here through the single-instance stop message) starts the old client.
    QCOMPARE(runUpdater({ QStringLiteral("--kill") }), 0);
    QTRY_COMPARE_WITH_TIMEOUT(
        clientStarts(), QStringList { QStringLiteral("old --skip-update") }, 60000);
    QVERIFY(!uninstallValue(QStringLiteral("DisplayVersion")).isValid());
    QTRY_VERIFY_WITH_TIMEOUT(temporaryFolders().isEmpty(), 60000);
}

// A channel served over TLS by the operator's own authority, which only the client's settings
// ("Network/TrustedCaFile") trust: the updater trusts it as the client does.
void TestEndToEnd::channelTrustedThroughTheClientsSettings()
{
    m_channel.reset();
    m_server = std::make_unique<HttpServer>(HttpServer::Tls::Trusted);
    m_channel = std::make_unique<ReleaseChannel>(*m_server);
    QCOMPARE(m_channel->updateUrl().scheme(), QStringLiteral("https"));
    makeInstallation(m_root.filePath(QStringLiteral("trusted")));
    const QString authority = m_root.filePath(QStringLiteral("operator-ca.pem"));
    QVERIFY(writeFile(authority, HttpServer::authority().toPem()));
    QVERIFY(writeFile(m_data + QStringLiteral("/settings/settings.ini"),
        "[Network]\nTrustedCaFile=" + authority.toUtf8() + "\n"));
    const QString package = makePackage(QStringLiteral("5.15.2"));
    m_channel->publish(kPackage, QStringLiteral("5.15.2"), package, QStringLiteral("updater"));

    QCOMPARE(runUpdater(checkArguments()), 0);
    QVERIFY(readFile(m_data + QStringLiteral("/logs/kavro-updater.log"))
                .contains("Update is ready for install!"));
    QTRY_COMPARE_WITH_TIMEOUT(
        clientStarts(), QStringList { QStringLiteral("new --skip-update") }, 120000);
    QCOMPARE(listing(m_application), listing(package));
    QTRY_VERIFY_WITH_TIMEOUT(temporaryFolders().isEmpty(), 60000);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
