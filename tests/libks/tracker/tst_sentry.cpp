/*
 * Checks how SentryManager picks its environment, sampling rate and address, what it writes to its
 * scope file, and how it takes a new configuration. init() gives each case a fresh temporary
 * folder and an AppSettings over settings.ini in it, and Options() points the manager at both.
 * Results are mostly read back from disk, either as the scope JSON or through a separate
 * QSettings, so the cases see what was really stored and not just what the manager holds in
 * memory.
 */
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "libks/appfakes.h"
#include "libks/tracker/ks_sentry/sentrymanager.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/sentrysettings.h"
#include "support/fakes/systeminfo.h"

using ks::sentry::SentryManager;

namespace {

// The double slash before 82 matters: Dsn() is expected to give the address back unchanged, so a
// manager that tidied the path would fail the comparison.
const QString kSentryTestDsn =
    QStringLiteral("https://0123456789abcdef0123456789abcdef@crash.example.org//82");

} // namespace

class TestSentry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void environment_data();
    void environment();
    void sampleRate_data();
    void sampleRate();
    void initNeedsAnHttpsAddress();
    void scopeFollowsSignInAndDevice();
    void configFromTheChatService();

private:
    // The settings object is lent as a plain pointer that the next init() replaces, so a manager
    // built from these options must stay local to its case.
    SentryManager::Options Options(const QString &version = QStringLiteral("5.15.1")) const
    {
        SentryManager::Options options;
        options.settings = m_settings.get();
        options.settingsFile = m_dir->filePath(QStringLiteral("settings.ini"));
        options.databasePath = m_dir->filePath(QStringLiteral("sentry"));
        options.version = version;
        options.developmentDsn =
            QStringLiteral("https://fedcba9876543210fedcba9876543210@dev-crash.example.org:9000/5");
        options.deviceGuid = QStringLiteral("guid-1");
        return options;
    }
    // Reads the file anew on each call. A file that can't be opened or parsed gives an empty
    // object, so a failed write shows up as a mismatch in the caller's comparisons.
    QJsonObject StoredScope(const SentryManager &manager) const
    {
        QFile file(manager.ScopeFile());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }

    // Declared before m_settings, so when the test object is destroyed the settings go first and
    // the folder they live in is removed after them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
};

void TestSentry::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<AppSettings>(
        m_dir->filePath(QStringLiteral("settings.ini")), QString(), QString());
}

void TestSentry::environment_data()
{
    QTest::addColumn<QString>("chatApi");
    QTest::addColumn<QString>("environment");
    // The host is matched without regard to case: "CHATAPI-TEMP" must give PRES. An empty address,
    // in the last row, counts as PROD.
    QTest::newRow("presentation, capitals") << "https://CHATAPI-TEMP.example.org"
                                            << "PRES";
    QTest::newRow("development") << "https://chatapi-dev.example.org"
                                 << "DEV";
    QTest::newRow("none") << ""
                          << "PROD";
}

void TestSentry::environment()
{
    QFETCH(QString, chatApi);
    QFETCH(QString, environment);
    QCOMPARE(SentryManager::EnvironmentFor(chatApi), environment);
    // The temporary QSettings is destroyed at the end of this statement, which writes its value
    // out before the manager below is built on the same file.
    QSettings(m_dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Chat/api"), chatApi);
    QCOMPARE(SentryManager(Options()).Environment(), environment);
}

void TestSentry::sampleRate_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("rate");
    // A percentage of zero or less means the full rate and not "send nothing"; 50 becomes 50 / 100
    // = 0.5, and 250 is capped at 1.0.
    QTest::newRow("none") << 0 << 1.0;
    QTest::newRow("negative") << -3 << 1.0;
    QTest::newRow("half") << 50 << 0.5;
    QTest::newRow("beyond") << 250 << 1.0;
}

void TestSentry::sampleRate()
{
    QFETCH(int, percent);
    QFETCH(double, rate);
    QCOMPARE(SentryManager::TracesSampleRate(percent), rate);
}

void TestSentry::initNeedsAnHttpsAddress()
{
    // Before Init nothing is written, and closing touches nothing.
    SentryManager idle(Options());
    idle.Close();
    QVERIFY(!idle.IsInitialized());
    QVERIFY(!QFile::exists(idle.ScopeFile()));

    m_settings->sentry()->setDsnCrash(kSentryTestDsn);
    m_settings->commit();
    SentryManager release(Options());
    QVERIFY(release.Init());
    QCOMPARE(release.Dsn().toString(), kSentryTestDsn);
    const QJsonObject scope = StoredScope(release);
    // The release name ends in the version from Options(). The environment below is PROD because
    // this case stores no Chat/api, like the "none" row above.
    QCOMPARE(scope.value("release").toString(), QStringLiteral("Z.EROROV@5.15.1"));
    QCOMPARE(scope.value("environment").toString(), QStringLiteral("PROD"));

    // Canary and feature builds use the development address, whatever the settings say.
    SentryManager canary(Options(QStringLiteral("5.16.0-canary.3")));
    QVERIFY(canary.Init());
    QCOMPARE(canary.Dsn().host(), QStringLiteral("dev-crash.example.org"));
    // A suffix alone does not make a development version: "-canary.3" selects the development
    // address above, while "-ac" counts as a release.
    QVERIFY(!SentryManager::IsDevelopmentVersion(QStringLiteral("5.15.1-ac")));
}

void TestSentry::scopeFollowsSignInAndDevice()
{
    m_settings->sentry()->setDsnCrash(kSentryTestDsn);
    SentryManager manager(Options());
    QVERIFY(manager.Init());
    apptest::FakeLogin login;
    auto info = QSharedPointer<kstest::FakeSystemInfo>::create();
    info->model = QStringLiteral("T14");
    info->manufacturer = QStringLiteral("Maker");
    info->cpu = QStringLiteral("Some CPU");
    info->ram = QStringLiteral("16384");
    info->answersStatRequests = true;
    info->portable = true;
    // Three adapters go in, but the scope is expected to list GPU0 and GPU1 and stop there. The
    // four version parts come back joined with dots, as 31.0.101.2111.
    info->adapters = { { QStringLiteral("Intel UHD"), QVersionNumber({ 31, 0, 101, 2111 }) },
        { QStringLiteral("Other GPU"), QVersionNumber(1, 2) },
        { QStringLiteral("Third GPU"), QVersionNumber(3) } };
    // Setup() has to come before ready() is emitted: a signal is not replayed to an object that
    // connects later.
    manager.Setup(&login, info);
    emit login.ready();

    const QJsonObject scope = StoredScope(manager);
    // The last part is the deviceGuid from Options(). The fake login was given no identity here,
    // and the two parts before it read 0.
    QCOMPARE(scope.value("user").toObject().value("id").toString(), QStringLiteral("0/0/guid-1"));
    const QJsonObject device = scope.value("contexts").toObject().value("device").toObject();
    QCOMPARE(device.value("CPU").toString(), QStringLiteral("Some CPU"));
    QCOMPARE(device.value("GPU0 Driver").toString(), QStringLiteral("31.0.101.2111"));
    QCOMPARE(device.value("GPU1").toString(), QStringLiteral("Other GPU"));
    QVERIFY(!device.contains("GPU2"));
    QCOMPARE(device.value("Laptop Model").toString(), QStringLiteral("T14"));
    // The hardware report is split: processor, adapters and model are looked up in the device
    // context, memory and manufacturer among the tags.
    const QJsonObject tags = scope.value("tags").toObject();
    QCOMPARE(tags.value("device.ram").toString(), QStringLiteral("16384"));
    QCOMPARE(tags.value("device.manufacturer").toString(), QStringLiteral("Maker"));
    QVERIFY(tags.contains("settings.renderingOption"));
    QVERIFY(scope.value("contexts")
                .toObject()
                .value("Settings")
                .toObject()
                .contains("RenderingOption"));
}

void TestSentry::configFromTheChatService()
{
    m_settings->sentry()->setDsnCrash(kSentryTestDsn);
    m_settings->commit();
    SentryManager manager(Options());
    // Opens the file again on each call and returns an invalid value while the key is absent,
    // which is how the case tells that the manager has written nothing.
    const auto stored = [this] {
        return QSettings(m_dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
            .value(QStringLiteral("Sentry/PercentRate"));
    };
    ks::chat::SentryConfig config;
    // Each field is copied from the current settings, so the first call brings no change at all.
    config.dsn = m_settings->sentry()->dsn();
    config.dsnCrash = kSentryTestDsn;
    config.percentRate = m_settings->sentry()->percentRate();
    config.onlyFails = m_settings->sentry()->onlyFails();
    manager.OnSentryConfigChanged(config); // the same: nothing written
    QVERIFY(!stored().isValid());

    config.dsnCrash = QStringLiteral("http://key@elsewhere.example.org/1");
    // The rate changes along with the bad address, to show that the configuration is refused as a
    // whole: the valid 30 must not be stored either.
    config.percentRate = 30;
    manager.OnSentryConfigChanged(config); // not https: ignored
    QVERIFY(!stored().isValid());

    config.dsnCrash = QStringLiteral("https://key@elsewhere.example.org/1");
    // Same rate as before, now with an https address. It reaches the file without a commit() from
    // the test, so the manager does the saving.
    manager.OnSentryConfigChanged(config);
    QCOMPARE(stored().toInt(), 30);
    QCOMPARE(m_settings->sentry()->dsnCrash(), config.dsnCrash);
}

QTEST_MAIN(TestSentry)

#include "tst_sentry.moc"
