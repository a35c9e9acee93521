#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class AppSettings;
class Config;
class LaunchSettings;
class QNetworkAccessManager;

namespace ks::app {
class UpdateService;
}

namespace QmlApp {

/// The states of the update banner and of the About page's check button.
class UpdateVersionState
{
    Q_GADGET

public:
    enum Value { No_Version_Available, In_Process, Version_Available };
    Q_ENUM(Value)
};

/// What the pages show of updating and the user's choices about it: the offered version,
/// the banner, automatic updating and the release channel. Talks to the update service once
/// the window hands it over (initialize); without one every action does nothing.
class Updater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showUpdater READ showUpdater NOTIFY showUpdaterChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY currentVersionChanged)
    Q_PROPERTY(QmlApp::UpdateVersionState::Value updateVersionState READ updateVersionState NOTIFY
            updateVersionStateChanged)
    Q_PROPERTY(bool autoUpdate READ autoUpdate WRITE setAutoUpdate NOTIFY autoUpdateChanged)
    Q_PROPERTY(bool allowUpdate READ allowUpdate NOTIFY allowUpdateChanged)
    Q_PROPERTY(bool updateChannelVisible READ updateChannelVisible NOTIFY updateChannelChanged)
    Q_PROPERTY(QStringList updateChannels READ updateChannels CONSTANT)
    Q_PROPERTY(
        int currentUpdateChannelIndex READ currentUpdateChannelIndex NOTIFY updateChannelChanged)
    Q_PROPERTY(QString canaryInfo READ canaryInfo NOTIFY updateChannelChanged)
    Q_PROPERTY(QString buildUpdateChannel READ buildUpdateChannel CONSTANT)

public:
    struct Options
    {
        /// The "Launch" settings (automatic updating, whether updating is allowed).
        LaunchSettings *launch = nullptr;
        /// Writes the pending settings.
        std::function<void()> commitSettings;
        /// The predefined release channels (sorted) and the configured one.
        QStringList channels;
        QString currentChannel;
        /// The channel this build was made for.
        QString buildChannel;
        /// The user's configuration overlay, "config.yml" in the settings folder.
        QString configFile;
        QString currentVersion;
        /// For the canary notes: the network and the channel's address.
        QNetworkAccessManager *network = nullptr;
        QString channelUrl;
    };

    /// What an Updater that QML makes follows: its options and the hub's update service,
    /// read when the object is made. Given by the client before QML loads.
    struct Source
    {
        std::function<Options()> options;
        std::function<ks::app::UpdateService *()> service;
    };

    explicit Updater(Options options, QObject *parent = nullptr);
    /// QML's form: over the source given to provideToQml (without one, every action does
    /// nothing).
    explicit Updater(QObject *parent = nullptr);
    ~Updater() override;

    static void provideToQml(Source source);
    /// The client's options: its "Launch" settings, the configuration's channels and the
    /// overlay "config.yml" in the settings folder.
    static Options clientOptions(AppSettings *settings, Config *config,
        QNetworkAccessManager *network, const QString &currentVersion);

    bool showUpdater() const { return m_showUpdater; }
    QString version() const { return m_version; }
    QString currentVersion() const { return m_currentVersion; }
    UpdateVersionState::Value updateVersionState() const { return m_state; }
    bool autoUpdate() const;
    void setAutoUpdate(bool on);
    bool allowUpdate() const { return m_allowUpdate; }
    bool updateChannelVisible() const;
    QStringList updateChannels() const { return m_options.channels; }
    int currentUpdateChannelIndex() const;
    QString canaryInfo() const { return m_canaryInfo; }
    QString buildUpdateChannel() const { return m_options.buildChannel; }

    /// Follows this service from now on (null: none).
    Q_INVOKABLE void initialize(ks::app::UpdateService *service);
    /// The About page's button and the tray's action: a check, or the confirmation of the
    /// version already offered.
    Q_INVOKABLE void checkUpdateVersion();
    /// The banner's button: install the offered version.
    Q_INVOKABLE void updateVersion();
    /// Keeps the chosen channel for the next start and checks on it now.
    Q_INVOKABLE void updateChannel(int index);

    /// The notes of the canary channel's pending changes (a JSON array of objects with
    /// "title", "web_url" and "source_branch") as escaped HTML with http(s) links only.
    void setCanaryInfo(const QByteArray &body);
    static QString canaryHtml(const QByteArray &body, const QString &fontFamily);

    /// The overlay's text with its channel key set to `channel` (removed when empty), every
    /// other line kept.
    static QString withChannel(const QString &config, const QString &channel);

signals:
    void showUpdaterChanged();
    void versionChanged();
    void updateVersionStateChanged();
    void currentVersionChanged();
    void autoUpdateChanged();
    void allowUpdateChanged();
    void updateChannelChanged();

private:
    void onUpdateAvailable(const QString &version);
    void onAllowUpdateChanged(bool allow);
    void setUpdateVersionState(UpdateVersionState::Value state);
    void startCheck();
    void requestCanaryInfo();
    bool writeChannel(const QString &channel);

    Options m_options;
    QPointer<ks::app::UpdateService> m_service;
    QList<QMetaObject::Connection> m_serviceConnections;
    bool m_versionKnown = false;
    QString m_version;
    QString m_currentVersion;
    bool m_allowUpdate = true;
    bool m_showUpdater = false;
    UpdateVersionState::Value m_state = UpdateVersionState::No_Version_Available;
    QString m_canaryInfo;
};

} // namespace QmlApp
