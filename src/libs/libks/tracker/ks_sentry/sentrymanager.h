#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QUrl>

#include "kschat/records.h"
#include "libks/libks_export.h"

class AppSettings;

namespace ks::app {
class ILoginService;
}

namespace ks::diagnost {
class ISystemInfo;
}

namespace ks::sentry {

/// The client's crash reporting. There is no crash-report SDK here: the manager keeps the
/// scope every report carries (user, tags, contexts, release, environment) in "scope.json" of
/// the crash-report folder, where the watchdog reads it to send a minidump as an envelope to
/// the data source name (DSN) chosen at Init. GUI thread only.
class LIBKS_EXPORT SentryManager : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        /// The global settings: the "Sentry" group, "Chat/api" and the rendering option.
        AppSettings *settings = nullptr;
        /// The settings file, for "Chat/api".
        QString settingsFile;
        /// Where the scope file goes.
        QString databasePath;
        QString version;
        /// The development builds' DSN; the production one is the settings' "DsnCrash".
        QString developmentDsn;
        /// This device's identifier.
        QString deviceGuid;
    };

    explicit SentryManager(Options options, QObject *parent = nullptr);
    ~SentryManager() override;

    /// "PRES" for a "chatapi-temp" address, "DEV" for "chatapi-dev", else "PROD".
    static QString EnvironmentFor(const QString &chatApi);
    /// PercentRate as a share in 0..1; 1 for none.
    static double TracesSampleRate(int percentRate);
    /// Canary and feature builds report to the development DSN.
    static bool IsDevelopmentVersion(const QString &version);
    /// Chooses the DSN and writes the scope file; false (nothing reported) without a usable
    /// DSN.
    bool Init();
    /// Fills the user from the sign-in and the device context from the system information.
    void Setup(ks::app::ILoginService *login, QSharedPointer<ks::diagnost::ISystemInfo> info);
    void Close();

    bool IsInitialized() const { return m_initialized; }
    QString Environment() const { return m_environment; }
    QUrl Dsn() const { return m_dsn; }
    double SampleRate() const { return m_sampleRate; }
    /// What the reports carry: "release", "environment", "user", "tags", "contexts".
    QJsonObject Scope() const { return m_scope; }
    QString ScopeFile() const;

    void SetTag(const QString &key, const QString &value);
    void SetContext(const QString &name, const QJsonObject &context);
    void SetUser(const QString &id);

public slots:
    void OnSentryConfigChanged(const ks::chat::SentryConfig &config);

private slots:
    void SetupDeviceSection();
    void SetupDefaultUser();
    void SetupUserSection();
    void SetupSettingsSection();
    void RequestSentryReinstallBackend();

private:
    void OnLoginReady();
    void WriteScope();

    Options m_options;
    bool m_initialized = false;
    bool m_development = false;
    QString m_environment;
    QUrl m_dsn;
    double m_sampleRate = 1.0;
    ks::chat::SentryConfig m_config;
    QJsonObject m_scope;
    QPointer<ks::app::ILoginService> m_login;
    QSharedPointer<ks::diagnost::ISystemInfo> m_systemInfo;
    bool m_reinstallRequested = false;
};

} // namespace ks::sentry
