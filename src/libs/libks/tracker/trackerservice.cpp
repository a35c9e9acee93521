/*
 * Feeds two independent channels: usage events go to the analytics tracker, statistics records to
 * the chat session reached through the login. Either may be absent, in which case its messages are
 * dropped while the other channel works on. Sign-in refreshes the tracker's identity and requests
 * the hardware data, sign-out flushes the tracker, and quitting waits for both channels before
 * finished is emitted.
 */
#include "libks/tracker/trackerservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QMetaObject>
#include <QtCore/QSysInfo>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include "common/logger/logger.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/tools/userdevice.h"
#include "ksdiagnost/isysteminfo.h"
#include "ksidentity/identity.h"
#include "kstracker/event.h"
#include "kstracker/itracker.h"
#include "kstracker/screenview.h"
#include "kstrackerhost/trackerhost.h"
#include "libks/app/iloginservice.h"
#include "settings/appsettings/analyticssettings.h"
#include "settings/appsettings/appsettings.h"

KS_LOG_CATEGORY("libks.tracker");

namespace ks::tracker {

namespace {

// The back end tells the client's platforms apart by this field.
const char *const Component = "linux";
const char *const ApplicationId = "com.kavrotele.ksolvek.desktop";

AppMetricaConfig MakeConfig(const QString &apiKey, const ks::trackerhost::ServiceEndpoint &endpoint)
{
    AppMetricaConfig config =
        ks::trackerhost::MakeConfig(apiKey, QLatin1String(ApplicationId), endpoint);
    // A screen can be asked for only under a QGuiApplication. With a plain QCoreApplication, or no
    // application object, the screen fields keep what the host's MakeConfig gave them.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (screen) {
        config.screenWidth = screen->size().width();
        config.screenHeight = screen->size().height();
        config.screenDpi = int(screen->logicalDotsPerInch());
        config.scaleFactor = screen->devicePixelRatio();
    }
    return config;
}

} // namespace

TrackerService::TrackerService(Services services, QObject *parent)
    : ITrackerService(parent)
    , m_tracker(std::move(services.tracker))
    , m_systemInfo(std::move(services.systemInfo))
    , m_login(services.login)
    , m_deviceId(std::move(services.deviceId))
{
    // The default has to be in place before UpdateProfile below, which may call m_deviceId at
    // once.
    if (!m_deviceId)
        m_deviceId = &ks::chat::tools::UserDevice::GUID;
    if (m_systemInfo)
        connect(m_systemInfo.data(), &ks::diagnost::ISystemInfo::infoForStatReceived, this,
            &TrackerService::OnStatReceived);
    // The system information is connected above this return because its data goes to the chat
    // session and needs no tracker.
    if (!m_tracker)
        return;
    m_tracker->SetApplicationInfo(
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QString(),
        QStringLiteral(KS_CLIENT_VERSION), QSysInfo::productType(), QSysInfo::productVersion(),
        QSysInfo::currentCpuArchitecture());
    QString model;
    QString manufacturer;
    if (m_systemInfo && m_systemInfo->GetComputerInfo(model, manufacturer))
        m_tracker->SetDeviceInfo(model, manufacturer);
    m_tracker->SetSendInterval(kSendIntervalMs);
    // Covers a login that was registered before this service was made; later sign-ins come through
    // OnLogin.
    UpdateProfile();
    connect(m_tracker.data(), &ITracker::finished, this, [this] {
        m_trackerDone = true;
        OnTrackerFinished();
    });
}

TrackerService::~TrackerService() = default;

QSharedPointer<ITracker> TrackerService::CreateTracker(
    QNetworkAccessManager *network, AppSettings *settings)
{
    QString apiKey = QStringLiteral(KS_CLIENT_ANALYTICS_API_KEY);
    auto endpoint = ks::trackerhost::ServiceEndpoint::FromBuild();
    if (settings && settings->analytics() &&
        ks::trackerhost::OverrideFromSettings(*settings->analytics(), apiKey, endpoint))
        LOG_INFO() << "Analytics service from the settings:" << endpoint.startupHost;
    // Tested after the settings override, so the key checked is the one the tracker would get. The
    // null result is a supported state: the members test m_tracker before using it.
    if (apiKey.isEmpty()) {
        // A build without a key has no analytics on purpose.
        LOG_INFO() << "Skip AppMetrica tracker creation: api key is empty";
        return nullptr;
    }
    return ks::trackerhost::CreateTracker(network, MakeConfig(apiKey, endpoint), settings);
}

void TrackerService::SendEvent(const QString &category, const QString &action, const QString &label)
{
    if (!m_tracker) {
        LOG_DEBUG() << "Drop AppMetrica event before tracker initialization";
        return;
    }
    // A tracker that is finishing gets no new events; they are dropped without a log line.
    if (!m_tracker->IsFinishing())
        m_tracker->SendEvent(Event(category, action, label, QVariant(), CommonParameters()));
}

void TrackerService::PushEvent(const Event &event)
{
    if (!m_tracker) {
        LOG_DEBUG() << "Drop AppMetrica event before tracker initialization";
        return;
    }
    if (m_tracker->IsFinishing())
        return;
    // Works on a copy to add the common parameters. The event's own value wins: with a common
    // "AuthType" of 1 and an event that brings 2, the tracker gets 2.
    Event withCommon = event;
    const QVariantMap common = CommonParameters();
    for (auto it = common.cbegin(); it != common.cend(); ++it)
        if (!withCommon.params.contains(it.key()))
            withCommon.params.insert(it.key(), it.value());
    m_tracker->SendEvent(withCommon);
}

void TrackerService::PushScreenView(const ScreenView &screenView)
{
    if (!m_tracker) {
        LOG_DEBUG() << "Drop AppMetrica screenview before tracker initialization";
        return;
    }
    // Screen views go out as they are, without the common parameters.
    if (!m_tracker->IsFinishing())
        m_tracker->SendScreenView(screenView);
}

void TrackerService::PushMessages(const QList<Event> &events, const QList<ScreenView> &screenViews)
{
    // Tested here as well, so that a dropped batch logs one line instead of one for each message.
    if (!m_tracker) {
        LOG_DEBUG() << "Drop AppMetrica messages before tracker initialization";
        return;
    }
    ITrackerService::PushMessages(events, screenViews);
}

void TrackerService::PushStat(const QString &type, const QJsonObject &data, bool flush)
{
    const QSharedPointer<ks::chat::ISession> session = ChatSession();
    if (!session)
        return;
    // The fields added below replace fields of the same name in the caller's data. Product, SIP
    // identity and internal number are added only when known, so a record has no blank ones.
    QJsonObject record = data;
    record.insert(QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch());
    const ks::chat::IProfilePtr profile = session->GetProfile();
    const QString productId = profile ? profile->GetProductId() : QString();
    if (!productId.isEmpty())
        record.insert(QStringLiteral("product_id_name"), productId);
    const QString sipId = m_login ? m_login->SipIdentity() : QString();
    if (!sipId.isEmpty())
        record.insert(QStringLiteral("sip_id"), sipId);
    const QString internalNumber = profile ? profile->GetInternalNumber() : QString();
    // Sent as a JSON number: "0123" becomes 123, and text that is not a number becomes 0.
    if (!internalNumber.isEmpty())
        record.insert(QStringLiteral("internal_number"), internalNumber.toLongLong());
    record.insert(QStringLiteral("component"), QLatin1String(Component));
    // This is the operating system's name and version, not the client's.
    record.insert(QStringLiteral("version"), QSysInfo::prettyProductName());
    session->SendStatistics(type, record);
    if (flush)
        session->FlushStatistics();
}

void TrackerService::OnLogin()
{
    // The answer arrives in OnStatReceived, which passes the hardware data to the chat session.
    if (m_systemInfo)
        m_systemInfo->RequestInfoForStat();
    UpdateProfile();
}

void TrackerService::OnLogout()
{
    // Flushed but not finished, so the tracker can serve the next sign-in.
    if (m_tracker && !m_tracker->IsFinishing())
        m_tracker->Flush();
}

void TrackerService::OnQuit()
{
    // A repeated call must not finish the tracker again or start a second wait.
    if (m_quitting)
        return;
    m_quitting = true;
    // Without a tracker its half of the wait is already over. Set before FlushAndFinish, because a
    // finished signal sent during that call sets the flag to true and must not be overwritten.
    m_trackerDone = !m_tracker;
    if (m_tracker)
        m_tracker->FlushAndFinish(kQuitFlushMs);
    const QSharedPointer<ks::chat::ISession> session = ChatSession();
    if (!session) {
        m_statsConfirmed = true;
        // Queued: the caller connects to finished after asking.
        QMetaObject::invokeMethod(this, &TrackerService::OnTrackerFinished, Qt::QueuedConnection);
        return;
    }
    // Has to come before the connect below, which it would otherwise undo.
    disconnect(session.data(), nullptr, this, nullptr);
    // Called by the chat's confirmation and by the timer, whichever comes first; the later call
    // ends at the guard in OnTrackerFinished.
    const auto confirm = [this] {
        m_statsConfirmed = true;
        OnTrackerFinished();
    };
    connect(session.data(), &ks::chat::ISession::statSent, this, confirm);
    // A chat back end that never confirms must not keep the client from quitting.
    QTimer::singleShot(kQuitFlushMs, this, confirm);
    // Flushed last, with the signal connected and the timer running, so a confirmation sent during
    // the call is still seen.
    session->FlushStatistics();
}

void TrackerService::OnTrackerFinished()
{
    // Both halves report here and the later one emits. If the tracker ends first, m_statsConfirmed
    // is still false and nothing happens; the chat's confirmation then emits, and the timer firing
    // afterwards finds m_finishedEmitted set.
    if (!m_statsConfirmed || !m_trackerDone || m_finishedEmitted)
        return;
    // Set before the signal, so a slot that leads back here cannot cause a second one.
    m_finishedEmitted = true;
    emit finished();
}

void TrackerService::OnStatReceived()
{
    const QSharedPointer<ks::chat::ISession> session = ChatSession();
    if (!session || !m_systemInfo)
        return;
    QString adapters;
    // Each name is followed by a semicolon, the last one too: adapters A and B give "A;B;".
    for (const ks::diagnost::VideoAdapterInfo &adapter : m_systemInfo->GetVideoAdapters())
        adapters += adapter.name + QLatin1Char(';');
    session->SendSystemInfo(m_systemInfo->GetCpuModel(), m_systemInfo->GetSoundCard(), adapters,
        m_systemInfo->GetRamSize());
}

QSharedPointer<ks::chat::ISession> TrackerService::ChatSession() const
{
    // Asked for at each use instead of being stored, so callers get the login's current session
    // and have to handle null.
    return m_login ? m_login->GetChatSession() : nullptr;
}

void TrackerService::UpdateProfile()
{
    // Before registration the tracker's identity is left untouched.
    if (!m_tracker || !m_login || !m_login->IsRegistered())
        return;
    m_tracker->SetProductId(ProductId());
    m_tracker->SetAbonentId(AbonentId());
    m_tracker->SetDeviceId(m_deviceId());
}

QString TrackerService::ProductId() const
{
    const QSharedPointer<ks::chat::ISession> session = ChatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    return profile ? profile->GetProductId() : QString();
}

QString TrackerService::AbonentId() const
{
    const QSharedPointer<ks::chat::ISession> session = ChatSession();
    const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
    const qint64 id = profile ? profile->GetAbonentId() : 0;
    // No profile counts as 0, and ids below 1 give an empty string, so the tracker is not handed
    // "0" as an abonent.
    return id >= 1 ? QString::number(id) : QString();
}

} // namespace ks::tracker
