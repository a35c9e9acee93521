/*
 * Builds the crash-report scope as a JSON object in memory and rewrites the scope file after each
 * change. The constructor reads the stored configuration, Init picks the data source name and
 * opens the way to the disk, and Setup then connects the sign-in, the chat profile and the system
 * information, whose signals refill the user, tags and contexts. Init has to succeed before Setup,
 * which otherwise returns at once. A configuration received from the chat session goes to the
 * settings and does not touch the name Init chose.
 */
#include "libks/tracker/ks_sentry/sentrymanager.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QVersionNumber>

#include "common/logger/logger.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "ksdiagnost/crashenvelope.h"
#include "ksdiagnost/isysteminfo.h"
#include "libks/app/iloginservice.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/appsettings/sentrysettings.h"

KS_LOG_CATEGORY("libks.sentry");

namespace ks::sentry {

namespace {

constexpr int kSentryReinstallDelayMs = 20000;

// A missing key gives an empty object, so the first tag or context needs no special case.
QJsonObject SentryObjectAt(const QJsonObject &scope, const QString &key)
{
    return scope.value(key).toObject();
}

} // namespace

SentryManager::SentryManager(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    if (AppSettings *settings = m_options.settings) {
        SentrySettings *sentry = settings->sentry();
        m_config.dsn = sentry->dsn();
        m_config.dsnCrash = sentry->dsnCrash();
        m_config.onlyFails = sentry->onlyFails();
        m_config.percentRate = sentry->percentRate();
    }
    // Without a settings file the address stays empty, which EnvironmentFor turns into "PROD".
    const QString chatApi = m_options.settingsFile.isEmpty()
        ? QString()
        : QSettings(m_options.settingsFile, QSettings::IniFormat)
              .value(QStringLiteral("Chat/api"))
              .toString();
    m_environment = EnvironmentFor(chatApi);
}

SentryManager::~SentryManager() = default;

QString SentryManager::EnvironmentFor(const QString &chatApi)
{
    if (chatApi.contains(QLatin1String("chatapi-temp"), Qt::CaseInsensitive))
        return QStringLiteral("PRES");
    if (chatApi.contains(QLatin1String("chatapi-dev"), Qt::CaseInsensitive))
        return QStringLiteral("DEV");
    return QStringLiteral("PROD");
}

double SentryManager::TracesSampleRate(int percentRate)
{
    // A rate of 25 gives 0.25 and 250 is capped at 1.0. Zero and negative rates mean "not set" and
    // give 1.0, so 0 does not switch sampling off.
    return percentRate > 0 ? qBound(0.0, percentRate * 0.01, 1.0) : 1.0;
}

bool SentryManager::IsDevelopmentVersion(const QString &version)
{
    // The search is case-sensitive and matches anywhere in the version: "2.1-feature-x" is a
    // development version, "2.1-Canary" is not.
    static const QRegularExpression words(QStringLiteral("canary|feature"));
    return words.match(version).hasMatch();
}

bool SentryManager::Init()
{
    m_development = IsDevelopmentVersion(m_options.version);
    // A production version without a crash DSN is a normal state and ends without a log line; a
    // DSN that is present but unusable is logged as an error below. A development version skips
    // this test because it takes its DSN from the options.
    if (!m_development && m_config.dsnCrash.isEmpty())
        return false;
    m_dsn = ks::diagnost::CrashEnvelope::UsableDsn(
        m_development ? m_options.developmentDsn : m_config.dsnCrash);
    if (m_dsn.isEmpty()) {
        LOG_ERROR() << "Failed to init sentry: no https data source name";
        return false;
    }
    m_sampleRate = TracesSampleRate(m_config.percentRate);
    m_scope.insert(QStringLiteral("release"), QStringLiteral("Z.EROROV@") + m_options.version);
    m_scope.insert(QStringLiteral("environment"), m_environment);
    m_scope.insert(QStringLiteral("dsn"), m_dsn.toString());
    // Has to be set before WriteScope, which does nothing while the flag is false. Tags or
    // contexts set earlier are already in m_scope and reach the file with this write.
    m_initialized = true;
    WriteScope();
    LOG_DEBUG() << "Sentry was init";
    return true;
}

void SentryManager::Setup(
    ks::app::ILoginService *login, QSharedPointer<ks::diagnost::ISystemInfo> info)
{
    if (!m_initialized)
        return;
    SetupSettingsSection();
    m_login = login;
    if (login) {
        connect(login, &ks::app::ILoginService::ready, this, &SentryManager::OnLoginReady);
        connect(
            login, &ks::app::ILoginService::chatAuthorized, this, &SentryManager::SetupUserSection);
        // The account is known before the chat's profile is: the user is filled again once
        // the chat is signed in.
        connect(
            login, &ks::app::ILoginService::chatRegistered, this, &SentryManager::SetupUserSection);
        // Signals sent before this call were missed, so states already reached are handled here.
        // The order matters: OnLoginReady sets the default user, and SetupUserSection then
        // replaces it with the profile's.
        if (login->IsReady())
            OnLoginReady();
        if (login->IsChatRegistered())
            SetupUserSection();
    }
    m_systemInfo = std::move(info);
    if (m_systemInfo) {
        // Connected before the request, so that an answer given during the call is not lost.
        connect(m_systemInfo.data(), &ks::diagnost::ISystemInfo::infoForStatReceived, this,
            &SentryManager::SetupDeviceSection);
        m_systemInfo->RequestInfoForStat();
    }
}

void SentryManager::Close()
{
    // The scope file stays: the watchdog sends a crash of this run with it.
    m_initialized = false;
}

QString SentryManager::ScopeFile() const
{
    return ks::diagnost::CrashEnvelope::ScopeFile(m_options.databasePath);
}

void SentryManager::SetTag(const QString &key, const QString &value)
{
    // QJsonObject hands out a copy of the nested object, so the changed tags have to be inserted
    // into the scope again.
    QJsonObject tags = SentryObjectAt(m_scope, QStringLiteral("tags"));
    tags.insert(key, value);
    m_scope.insert(QStringLiteral("tags"), tags);
    WriteScope();
}

void SentryManager::SetContext(const QString &name, const QJsonObject &context)
{
    QJsonObject contexts = SentryObjectAt(m_scope, QStringLiteral("contexts"));
    contexts.insert(name, context);
    m_scope.insert(QStringLiteral("contexts"), contexts);
    WriteScope();
}

void SentryManager::SetUser(const QString &id)
{
    m_scope.insert(QStringLiteral("user"), QJsonObject { { QStringLiteral("id"), id } });
    WriteScope();
}

void SentryManager::OnSentryConfigChanged(const ks::chat::SentryConfig &config)
{
    // An unchanged configuration costs no settings write.
    if (config == m_config)
        return;
    // Crash reports travel over https only, whoever names the address.
    for (const QString &dsn : { config.dsn, config.dsnCrash }) {
        // Both names are checked before anything is stored, so one bad name rejects the whole
        // configuration and the old one stays complete. An empty name is accepted.
        if (!dsn.isEmpty() && ks::diagnost::CrashEnvelope::UsableDsn(dsn).isEmpty()) {
            LOG_WARN() << "Sentry config ignored: a data source name is not https";
            return;
        }
    }
    LOG_DEBUG() << "Sentry config changed, updating settings...";
    // m_dsn and m_sampleRate keep what Init chose, so this run goes on reporting as before; the
    // stored values are read when a manager is next constructed.
    m_config = config;
    AppSettings *settings = m_options.settings;
    if (!settings)
        return;
    settings->sentry()->setDsn(config.dsn);
    settings->sentry()->setDsnCrash(config.dsnCrash);
    settings->sentry()->setOnlyFails(config.onlyFails);
    settings->sentry()->setPercentRate(config.percentRate);
    settings->commitSection(AppSettings::Sentry);
}

void SentryManager::SetupDeviceSection()
{
    if (!m_systemInfo)
        return;
    QJsonObject device;
    // Collects a value for the device context and, given a tag name, sets the tag too. Empty
    // values are left out of both, so an unknown CPU leaves no blank entry.
    const auto add = [this, &device](const QString &key, const QString &tag, const QString &value) {
        if (value.isEmpty())
            return;
        device.insert(key, value);
        if (!tag.isEmpty())
            SetTag(tag, value);
    };
    add(QStringLiteral("CPU"), QStringLiteral("device.cpu"), m_systemInfo->GetCpuModel());
    add(QStringLiteral("RAM"), QStringLiteral("device.ram"), m_systemInfo->GetRamSize());
    const QList<ks::diagnost::VideoAdapterInfo> adapters = m_systemInfo->GetVideoAdapters();
    // At most two adapters are recorded. The second gives the entries "GPU1" and "GPU1 Driver" and
    // the tags "device.gpu1" and "device.gpu1.driver"; unlike the values passed to add, empty ones
    // are kept.
    for (int i = 0; i < qMin(2, int(adapters.size())); ++i) {
        const auto &adapter = adapters.at(i);
        const QString driver = adapter.driverVersion.toString();
        const QString gpu = QStringLiteral("GPU%1").arg(i);
        device.insert(gpu, adapter.name);
        device.insert(gpu + QStringLiteral(" Driver"), driver);
        if (adapter.name.contains(QLatin1String("intel"), Qt::CaseInsensitive) &&
            !adapter.driverVersion.isNull() && adapter.driverVersion > QVersionNumber(30, 0, 101)) {
            LOG_WARN() << "Detected GPU driver with sentry issues [ name: " + adapter.name +
                    " driver: " + driver + " ]";
            RequestSentryReinstallBackend();
        }
        SetTag(QStringLiteral("device.gpu%1").arg(i), adapter.name);
        SetTag(QStringLiteral("device.gpu%1.driver").arg(i), driver);
    }
    if (m_systemInfo->IsPowerStatusKnown()) {
        QString model;
        QString manufacturer;
        m_systemInfo->GetComputerInfo(model, manufacturer);
        add(QStringLiteral("Laptop Manufacturer"), QStringLiteral("device.manufacturer"),
            manufacturer);
        add(QStringLiteral("Laptop Model"), QStringLiteral("device.model"), model);
    }
    // Set once at the end, replacing the whole earlier device context, so entries of a previous
    // run of this slot do not linger.
    SetContext(QStringLiteral("device"), device);
}

void SentryManager::SetupDefaultUser()
{
    // Same three-part form as in SetupUserSection, with 0 for the product and the abonent not
    // known yet.
    SetUser(QStringLiteral("0/0/%1").arg(m_options.deviceGuid));
}

// Connects itself to the profile's changed signal and so runs again at each change; the unique
// connection keeps those runs from piling up further calls. Without a session or profile the user
// set before stays.
void SentryManager::SetupUserSection()
{
    const ks::chat::ISessionPtr session = m_login ? m_login->GetChatSession() : nullptr;
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    if (!profile)
        return;
    // The profile's values may arrive after the sign-in: the user follows them.
    connect(profile.data(), &ks::chat::IProfile::changed, this, &SentryManager::SetupUserSection,
        Qt::UniqueConnection);
    const QString productId = profile->GetProductId();
    const QString abonentId = QString::number(profile->GetAbonentId());
    // An empty product with abonent 42 and device "g" gives "0/42/g". All three go into one arg
    // call, so a percent sign inside a value is not taken for a placeholder.
    SetUser(QStringLiteral("%1/%2/%3")
                .arg(productId.isEmpty() ? QStringLiteral("0") : productId, abonentId,
                    m_options.deviceGuid));
    SetTag(QStringLiteral("productId"), productId);
    SetTag(QStringLiteral("abonentId"), abonentId);
}

void SentryManager::SetupSettingsSection()
{
    QJsonObject section;
    if (AppSettings *settings = m_options.settings; settings && settings->launch()) {
        // The option is reported by its enum key name; a value without a key gives an empty
        // string.
        const QString option =
            QString::fromLatin1(QMetaEnum::fromType<::settings::RenderingOption>().valueToKey(
                int(settings->launch()->renderingOption())));
        section.insert(QStringLiteral("RenderingOption"), option);
        SetTag(QStringLiteral("settings.renderingOption"), option);
    }
    SetContext(QStringLiteral("Settings"), section);
}

void SentryManager::RequestSentryReinstallBackend()
{
    LOG_DEBUG() << "Request reinstall Sentry's backend";
    // Two matching adapters, or a repeated system information signal, would otherwise start a
    // timer each. The flag is not reset, so one request is made in the manager's lifetime.
    if (m_reinstallRequested)
        return;
    m_reinstallRequested = true;
    // The crash handler here is the watchdog's, which the driver issue does not touch.
    QTimer::singleShot(kSentryReinstallDelayMs, this,
        [] { LOG_DEBUG() << "Sentry backend reinstall is not needed by this client"; });
}

void SentryManager::OnLoginReady()
{
    // Reached from the ready signal and directly from Setup, hence the unique connection to the
    // session.
    const ks::chat::ISessionPtr session = m_login ? m_login->GetChatSession() : nullptr;
    if (session)
        connect(session.data(), &ks::chat::ISession::sentryConfigChanged, this,
            &SentryManager::OnSentryConfigChanged, Qt::UniqueConnection);
    SetupDefaultUser();
}

void SentryManager::WriteScope()
{
    // Before Init and after Close the setters still change m_scope, but the file is left alone. An
    // empty folder path keeps the scope in memory only.
    if (!m_initialized || m_options.databasePath.isEmpty())
        return;
    QDir().mkpath(m_options.databasePath);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a reader does not
    // meet a half-written scope, and a failed write leaves the previous file in place.
    QSaveFile file(ScopeFile());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(m_scope).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        LOG_ERROR() << "Failed to write the crash-report scope:" << file.errorString();
}

} // namespace ks::sentry
