/*
 * Tracks one offered version, a three-value check state and the release channel, and turns them
 * into properties that QML reads. Options captured at construction supply the settings, channels
 * and file paths; initialize then subscribes to the update service, whose signals move the state
 * on. The check button follows that state: it starts a check, confirms an offer, or waits.
 * Choosing a channel first rewrites one key of the user's configuration text and only then tells
 * the service and checks again. Canary notes travel apart from this, by one network request whose
 * JSON becomes escaped HTML.
 */
#include "qmlapp/services/updatestate.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtGui/QFontDatabase>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include "common/http/tlstrust.h"
#include "common/logger/logger.h"
#include "libks/app/updateservice.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/config/channelconfig.h"
#include "settings/config/config.h"
#include "settings/paths/applicationpath.h"

KS_LOG_CATEGORY("qmlapp.updater");

namespace QmlApp {

namespace {

// Qt applies this limit to stretches without any transferred bytes, so a slow but steady download
// may take longer in total.
constexpr int kUpdateCanaryTimeoutMs = 10000;
const QString kUpdateProduction = QStringLiteral("production");
const QString kUpdateIssueBrowse = QStringLiteral("https://issues.kavro.example/browse/");

// QUrl lowercases the scheme while parsing, so "HTTPS:" passes as well; relative text has an empty
// scheme and is refused, as is "javascript:".
bool updateIsWebLink(const QString &text)
{
    const QUrl url(text);
    return url.isValid() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// A function-local static is built on first use, so provideToQml and the QML constructor share one
// source whatever the order of static initialisation.
Updater::Source &updateQmlSource()
{
    static Updater::Source source;
    return source;
}

} // namespace

// The delegated constructor runs first, so the settings are read and connected before a service
// can report a version. The source is asked at each construction; a later provideToQml does not
// reach objects already made.
Updater::Updater(QObject *parent)
    : Updater(updateQmlSource().options ? updateQmlSource().options() : Options(), parent)
{
    if (updateQmlSource().service)
        initialize(updateQmlSource().service());
}

void Updater::provideToQml(Source source)
{
    updateQmlSource() = std::move(source);
}

// Null arguments are accepted: the fields that depend on them keep their defaults, and the methods
// test for those.
Updater::Options Updater::clientOptions(AppSettings *settings, Config *config,
    QNetworkAccessManager *network, const QString &currentVersion)
{
    Options options;
    options.currentVersion = currentVersion;
    options.network = network;
    // With this value updateChannelVisible is false and requestCanaryInfo returns without a
    // request.
    options.buildChannel = kUpdateProduction;
    if (settings) {
        options.launch = settings->launch();
        // The guarded pointer is captured because the settings may be destroyed before the
        // updater; the call then does nothing.
        options.commitSettings = [settings = QPointer<AppSettings>(settings)] {
            if (settings)
                settings->commit();
        };
    }
    if (config && config->channels()) {
        options.channels = config->channels()->predefined().keys();
        options.currentChannel = config->channels()->current();
        options.channelUrl = config->channels()->updateUrl().toString();
    }
    if (config && config->path())
        options.configFile = config->path()->userConfigFile();
    return options;
}

// The version is taken from m_options, not from the parameter, which has been moved from by then.
// This relies on m_options being declared before m_currentVersion in the class.
Updater::Updater(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_currentVersion(m_options.currentVersion)
{
    // The launch settings are kept as a plain pointer and read again by autoUpdate, so they must
    // outlive this object. Without them m_allowUpdate keeps its default of true.
    if (LaunchSettings *launch = m_options.launch) {
        m_allowUpdate = launch->allowUpdate();
        connect(launch, &LaunchSettings::allowUpdateChanged, this, &Updater::onAllowUpdateChanged);
        connect(
            launch, &LaunchSettings::autoUpdateEnabledChanged, this, &Updater::autoUpdateChanged);
    }
}

Updater::~Updater() = default;

bool Updater::autoUpdate() const
{
    // The pending value when the settings are not committed yet.
    return m_options.launch
        ? m_options.launch->propertyValue(QStringLiteral("AutoUpdateEnabled")).toBool()
        : false;
}

void Updater::setAutoUpdate(bool on)
{
    if (!m_options.launch || on == autoUpdate())
        return;
    m_options.launch->setAutoUpdateEnabled(on);
    if (m_options.commitSettings)
        m_options.commitSettings();
    emit autoUpdateChanged();
}

// A "canary" build with updating allowed shows the choice; a "production" build, or one with no
// channel name, hides it.
bool Updater::updateChannelVisible() const
{
    return !m_options.buildChannel.isEmpty() && m_options.buildChannel != kUpdateProduction &&
        m_allowUpdate;
}

// Gives -1 when the configured channel is not among the predefined ones.
int Updater::currentUpdateChannelIndex() const
{
    return int(m_options.channels.indexOf(m_options.currentChannel));
}

void Updater::initialize(ks::app::UpdateService *service)
{
    // Only the connections made here are cut, so the previous service can no longer change the
    // state. The version and state already shown are kept, also when the new service is null.
    for (const QMetaObject::Connection &connection : std::as_const(m_serviceConnections))
        disconnect(connection);
    m_serviceConnections.clear();
    m_service = service;
    if (!service)
        return;
    requestCanaryInfo();
    m_serviceConnections = {
        connect(
            service, &ks::app::UpdateService::updateAvailable, this, &Updater::onUpdateAvailable),
        connect(service, &ks::app::UpdateService::actualVersionUsed, this,
            [this] {
                m_showUpdater = false;
                // Emptying the version lets onUpdateAvailable accept the same string again;
                // otherwise a repeated offer would be dropped as a duplicate.
                m_version.clear();
                setUpdateVersionState(UpdateVersionState::No_Version_Available);
                emit versionChanged();
                emit showUpdaterChanged();
            }),
        connect(service, &ks::app::UpdateService::checkUpdateVersionFailed, this,
            [this] { setUpdateVersionState(UpdateVersionState::No_Version_Available); }),
    };
}

void Updater::onUpdateAvailable(const QString &version)
{
    if (version == m_version)
        return;
    m_version = version;
    emit versionChanged();
    // Remembered even while updating is forbidden. Then m_showUpdater is false for now, and when
    // permission comes onAllowUpdateChanged computes true && true and shows the banner without a
    // new check.
    m_versionKnown = true;
    m_showUpdater = m_allowUpdate;
    emit showUpdaterChanged();
    setUpdateVersionState(UpdateVersionState::Version_Available);
}

void Updater::onAllowUpdateChanged(bool allow)
{
    if (allow == m_allowUpdate)
        return;
    m_allowUpdate = allow;
    m_showUpdater = m_versionKnown && allow;
    emit showUpdaterChanged();
    emit allowUpdateChanged();
    // The visibility of the channel choice also depends on the permission and is announced through
    // this signal.
    emit updateChannelChanged();
}

void Updater::setUpdateVersionState(UpdateVersionState::Value state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit updateVersionStateChanged();
}

void Updater::startCheck()
{
    // Set before the call, so that a service answering from inside CheckUpdate has the last word
    // and is not overwritten by In_Process. Callers must have checked m_service.
    setUpdateVersionState(UpdateVersionState::In_Process);
    LOG_INFO() << "User requested check update!";
    m_service->CheckUpdate();
}

void Updater::checkUpdateVersion()
{
    if (!m_service)
        return;
    switch (m_state) {
    case UpdateVersionState::No_Version_Available:
        startCheck();
        break;
    case UpdateVersionState::Version_Available:
        m_service->OnUpdateConfirm();
        break;
    // A press during a running check is swallowed, so that a second check is not started.
    case UpdateVersionState::In_Process:
        break;
    }
}

void Updater::updateVersion()
{
    if (m_service)
        m_service->OnUpdateConfirm();
}

// Works on lines instead of parsing YAML, which keeps the user's comments, order and spacing. For
// "channels:", "    current: beta", "log: 1" and the channel "canary" only the middle line
// changes; with an empty channel it is removed and the header stays.
QString Updater::withChannel(const QString &config, const QString &channel)
{
    QStringList lines = config.isEmpty() ? QStringList() : config.split(QLatin1Char('\n'));
    const QString key = QStringLiteral("    current: ") + channel;
    int section = -1;
    for (int i = 0; i < lines.size(); ++i) {
        // An indented "channels:" belongs to some other section and is passed over; trailing
        // blanks or a carriage return do not prevent a match.
        if (lines.at(i).trimmed() == QLatin1String("channels:") && !lines.at(i).startsWith(' ')) {
            section = i;
            break;
        }
    }
    if (section < 0) {
        if (channel.isEmpty())
            return config;
        // A missing final line break is added first, or the header would be glued to the last
        // line: "log: 1" becomes "log: 1", "channels:", "    current: beta".
        QString appended = config;
        if (!appended.isEmpty() && !appended.endsWith(QLatin1Char('\n')))
            appended += QLatin1Char('\n');
        return appended + QStringLiteral("channels:\n") + key;
    }
    int i = section + 1;
    for (; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Blank lines do not end the section; only a non-empty line that starts without a space
        // does.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(' ')))
            break; // the next top-level key
        if (line.trimmed().startsWith(QLatin1String("current:"))) {
            if (channel.isEmpty())
                lines.removeAt(i);
            else
                lines[i] = key;
            return lines.join(QLatin1Char('\n'));
        }
    }
    // The section exists without the key, so the key goes directly below its header.
    if (!channel.isEmpty())
        lines.insert(section + 1, key);
    return lines.join(QLatin1Char('\n'));
}

bool Updater::writeChannel(const QString &channel)
{
    QString config;
    QFile existing(m_options.configFile);
    if (existing.exists()) {
        // An unreadable file stops the change: going on with empty text would replace the user's
        // other settings with the channel key alone. A file that does not exist simply counts as
        // empty.
        if (!existing.open(QIODevice::ReadOnly)) {
            LOG_DEBUG() << "Failed to read config file:" << existing.fileName()
                        << existing.errorString();
            return false;
        }
        config = QString::fromUtf8(existing.readAll());
        existing.close();
    }
    // Production is the configuration's default: the key goes, the rest of the file stays.
    const QString updated = withChannel(config, channel == kUpdateProduction ? QString() : channel);
    // QSaveFile writes to a temporary file and replaces the real one only in commit, so a failure
    // in any of the three steps leaves the old configuration whole.
    QSaveFile file(m_options.configFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated.toUtf8()) < 0 || !file.commit()) {
        LOG_DEBUG() << "Failed to write config file:" << file.fileName() << file.errorString();
        return false;
    }
    return true;
}

void Updater::updateChannel(int index)
{
    if (index < 0 || index >= m_options.channels.size())
        return;
    const QString channel = m_options.channels.at(index);
    // When the choice cannot be saved, nothing else happens, so the service and the file do not
    // disagree. Without a configuration file the choice is passed on unsaved.
    if (!m_options.configFile.isEmpty() && !writeChannel(channel))
        return;
    // Drops an offer made for the previous channel, so that the button does not confirm it.
    setUpdateVersionState(UpdateVersionState::No_Version_Available);
    if (!m_service)
        return;
    // Must precede startCheck, so that the check already concerns the new channel.
    m_service->SetChannel(channel);
    startCheck();
}

QString Updater::canaryHtml(const QByteArray &body, const QString &fontFamily)
{
    static const QRegularExpression issueKey(QStringLiteral("KS-?\\d+"));
    QString html = QStringLiteral("<html><head><style>* { font-family: %1; }</style></head><body>")
                       .arg(fontFamily.toHtmlEscaped());
    // Invalid JSON, or JSON that is not an array, gives an empty array and so a page without
    // entries.
    const QJsonArray entries = QJsonDocument::fromJson(body).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // Remote text: escaped, and only web links are made links.
        QString title = entry.value(QLatin1String("title")).toString().toHtmlEscaped();
        // Accepts "KS-12" and "KS12". Only the first key of a title is taken, but every occurrence
        // of it becomes a link. It consists of letters, digits and a hyphen, so it needs no
        // escaping of its own.
        const QString key = issueKey.match(title).captured();
        if (!key.isEmpty()) {
            title.replace(
                key, QStringLiteral("<a href=\"%1%2\">%2</a>").arg(kUpdateIssueBrowse, key));
        }
        const QString branch =
            entry.value(QLatin1String("source_branch")).toString().toHtmlEscaped();
        const QString url = entry.value(QLatin1String("web_url")).toString();
        if (updateIsWebLink(url)) {
            // All three texts go in through one arg call, because with chained calls a "%2" inside
            // a remote branch name would be taken for a placeholder.
            html += QStringLiteral("[<a href=\"%3\">%1</a>] %2<br />")
                        .arg(branch, title, url.toHtmlEscaped());
        } else {
            html += QStringLiteral("[%1] %2<br />").arg(branch, title);
        }
    }
    return html + QStringLiteral("</body></html>");
}

void Updater::requestCanaryInfo()
{
    if (m_options.buildChannel != QLatin1String("canary") || !m_options.network ||
        m_options.channelUrl.isEmpty())
        return;
    QNetworkRequest request(QUrl(m_options.channelUrl + QStringLiteral("/packages/canary.json")));
    request.setTransferTimeout(kUpdateCanaryTimeoutMs);
    // sslConfiguration returns a copy, so the changed settings must be set back on the request
    // before it is sent.
    QSslConfiguration tls = request.sslConfiguration();
    common::http::TlsTrust::Apply(tls, {});
    request.setSslConfiguration(tls);
    QNetworkReply *reply = m_options.network->get(request);
    // Ownership moves from the network manager to the updater, so an unfinished reply is destroyed
    // together with it.
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // A failed request keeps the notes there are.
        if (reply->error() == QNetworkReply::NoError)
            setCanaryInfo(reply->readAll());
    });
}

void Updater::setCanaryInfo(const QByteArray &body)
{
    m_canaryInfo = canaryHtml(body, QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    emit updateChannelChanged();
}

} // namespace QmlApp
