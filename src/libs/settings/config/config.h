#pragma once

#include <QtCore/QString>

#include "settings/config/appconfig.h"
#include "settings/config/build.h"
#include "settings/config/channelconfig.h"
#include "settings/config/configsection.h"
#include "settings/config/debugconfig.h"
#include "settings/config/featureconfig.h"
#include "settings/config/logconfig.h"
#include "settings/paths/applicationpath.h"

#include <settings/kssettings_export.h>

/// The read-only configuration of a program: the compiled-in config.yml, overlaid by the
/// user's config.yml in the data folder, which may change only the keys declared USER.
class KSSETTINGS_EXPORT Config : public ConfigRootSection
{
    Q_OBJECT
    Q_PROPERTY(ApplicationPath *path READ path NOTIFY applicationPathChanged)
    Q_PROPERTY(ChannelConfig *channels READ channels CONSTANT)
    Q_PROPERTY(Build *build READ build CONSTANT)
    Q_PROPERTY(DebugConfig *debug READ debug CONSTANT)
    Q_PROPERTY(LogConfig *log READ log CONSTANT)
    Q_PROPERTY(FeatureConfig *features READ features CONSTANT)
    Q_PROPERTY(AppConfig *solvek READ solvek CONSTANT)
    Q_PROPERTY(AppConfig *watchdog READ watchdog CONSTANT)
    Q_PROPERTY(AppConfig *updater READ updater CONSTANT)
    Q_PROPERTY(AppConfig *installer READ installer CONSTANT)
    Q_PROPERTY(QString applicationKey READ applicationKey WRITE setApplicationKey NOTIFY
            applicationKeyChanged STORED false)

public:
    explicit Config(QObject *parent = nullptr);

    /// Null until loadUser.
    ApplicationPath *path() const { return m_path; }
    ChannelConfig *channels() const { return m_channels; }
    Build *build() const { return m_build; }
    DebugConfig *debug() const { return m_debug; }
    LogConfig *log() const { return m_log; }
    FeatureConfig *features() const { return m_features; }
    AppConfig *solvek() const { return m_solvek; }
    AppConfig *watchdog() const { return m_watchdog; }
    AppConfig *updater() const { return m_updater; }
    AppConfig *installer() const { return m_installer; }
    QString applicationKey() const { return m_applicationKey; }

    /// The program section of that name; null when there is none.
    AppConfig *appConfig(const QString &name) const;
    /// The running program's section; null while the application key is empty.
    AppConfig *app() const;

    /// Loads the compiled-in ":/config/config.yml".
    void loadDefault();
    /// Makes the program's folder object and applies the user's file from its data folder.
    void loadUser();
    /// The same with a folder object made by the caller (taken over).
    void loadUser(ApplicationPath *path);

public slots:
    void setApplicationKey(const QString &key);

signals:
    void applicationPathChanged(ApplicationPath *path);
    void applicationKeyChanged(const QString &applicationKey);

private:
    ApplicationPath *m_path = nullptr;
    ChannelConfig *m_channels;
    Build *m_build;
    DebugConfig *m_debug;
    LogConfig *m_log;
    FeatureConfig *m_features;
    AppConfig *m_solvek;
    AppConfig *m_updater;
    AppConfig *m_watchdog;
    AppConfig *m_installer;
    QString m_applicationKey;
};

/// Applies one YAML file to a section tree, in the user mode (USER keys only, nulls
/// skipped) or the program's default mode. False when the file does not exist.
KSSETTINGS_EXPORT bool loadConfigFile(ConfigSection *section, const QString &path, bool user);
