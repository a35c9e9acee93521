/*
 * Turns the session's per-service registration into one state, a problem flag for the window and
 * loss reports for the tracker. A registration signal activates the handler and an unregistration
 * signal deactivates it; in between, a service change recomputes the state, and reports follow
 * only when the state differs from the last. A report has to pass the per-service time limit and
 * the sleep test, then waits for an asynchronous network check that decides which event is sent.
 */
#include "qmlapp/services/connectionstatehandler.h"

#include <QtCore/QJsonObject>

#include "common/logger/logger.h"
#include "libks/tracker/itrackerservice.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace {

constexpr qint64 kReportIntervalSeconds = 3600;
constexpr qint64 kWakeQuietSeconds = 600;

const QString kChatError = QStringLiteral("veraDarorurUruruz");
const QString kVpbxError = QStringLiteral("failConnectVATS");
const QString kSipError = QStringLiteral("failConnectSip");

} // namespace

ConnectionStateHandler::ConnectionStateHandler(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_session(m_environment.session)
{
    if (IWindowSession *session = m_session) {
        connect(session, &IWindowSession::serviceStateChanged, this,
            &ConnectionStateHandler::onConnectionStateChanged);
        connect(session, &IWindowSession::authorized, this, &ConnectionStateHandler::onRegister);
        connect(session, &IWindowSession::registered, this, &ConnectionStateHandler::onRegister);
        connect(
            session, &IWindowSession::unauthorized, this, &ConnectionStateHandler::onUnregister);
        connect(
            session, &IWindowSession::unregistering, this, &ConnectionStateHandler::onUnregister);
        connect(
            session, &IWindowSession::unregistered, this, &ConnectionStateHandler::onUnregister);
        // Made after the sign-in completed: already watching, a service down included.
        using Service = IWindowSession::Service;
        if (session->wasRegistered(Service::Chat) && session->wasRegistered(Service::Vpbx) &&
            session->wasRegistered(Service::Sip))
            onRegister();
    }
}

QDateTime ConnectionStateHandler::now() const
{
    return m_environment.now ? m_environment.now() : QDateTime::currentDateTime();
}

bool ConnectionStateHandler::connectionProblem() const
{
    // Relies on the enum's order: the five loss states lie below Connected (5) and Unknown (6)
    // lies above it, so an undetermined state is no problem.
    return m_active && m_state < Connected;
}

// Bound to both authorized and registered; a second run that finds the same state reports nothing
// again.
void ConnectionStateHandler::onRegister()
{
    m_active = true;
    onConnectionStateChanged();
}

void ConnectionStateHandler::onUnregister()
{
    m_active = false;
    m_state = Unknown;
    emit connectionProblemChanged();
}

// The first matching test wins, so the order ranks the losses: with just SIP up the result is
// JustSipConnected, with just the virtual PBX up it is ChatDisconnected. The caller has already
// checked m_session.
ConnectionStateHandler::ConnectionState ConnectionStateHandler::deriveState() const
{
    using Service = IWindowSession::Service;
    const bool chat = m_session->isRegistered(Service::Chat);
    const bool sip = m_session->isRegistered(Service::Sip);
    const bool vpbx = m_session->isRegistered(Service::Vpbx);
    if (!chat && !sip && !vpbx)
        return Disconnected;
    if (!chat && !vpbx)
        return JustSipConnected;
    if (!chat)
        return ChatDisconnected;
    if (!vpbx)
        return VpbxDisconnected;
    if (!sip)
        return SipDisconnected;
    return Connected;
}

void ConnectionStateHandler::onConnectionStateChanged()
{
    const ConnectionState old = m_state;
    m_state = Unknown;
    if (m_active && m_session) {
        m_state = deriveState();
        // The old state is Unknown right after sign-in, so a service already down then counts as a
        // change, while a repeated signal with the same outcome does not.
        if (m_state != old)
            reportLosses(m_state);
    }
    emit connectionProblemChanged();
}

void ConnectionStateHandler::onWake()
{
    const QDateTime quietUntil = now().addSecs(kWakeQuietSeconds);
    m_lastVpbxError = quietUntil;
    m_lastSipError = quietUntil;
    m_lastChatError = quietUntil;
}

void ConnectionStateHandler::reportLosses(ConnectionState state)
{
    using Service = IWindowSession::Service;
    const bool chat =
        state == Disconnected || state == ChatDisconnected || state == JustSipConnected;
    const bool vpbx =
        state == Disconnected || state == VpbxDisconnected || state == JustSipConnected;
    const bool sip = state == Disconnected || state == SipDisconnected;
    if (chat)
        tryToSendErrorEvent(Service::Chat, kChatError, m_lastChatError);
    if (vpbx)
        tryToSendErrorEvent(Service::Vpbx, kVpbxError, m_lastVpbxError);
    if (sip)
        tryToSendErrorEvent(Service::Sip, kSipError, m_lastSipError);
}

void ConnectionStateHandler::tryToSendErrorEvent(
    IWindowSession::Service service, const QString &name, QDateTime &last)
{
    // A service that was never registered cannot be lost, and the user's own logout takes services
    // down on purpose.
    if (!m_session->wasRegistered(service) || m_session->isLogoutByUser())
        return;
    const QDateTime current = now();
    // The bound is inclusive: after a report at 10:00:00 one at 11:00:00 is held back and one at
    // 11:00:01 goes through. An invalid time means no report yet.
    if (last.isValid() && last.addSecs(kReportIntervalSeconds) >= current)
        return;
    if (m_environment.sleeping && m_environment.sleeping())
        return;
    // Stamped before the network check answers, so another loss in the meantime starts no second
    // check for this service.
    last = current;
    if (!m_environment.checkNetwork)
        return;
    const QString account = m_session->account();
    QPointer<ConnectionStateHandler> self(this);
    m_environment.checkNetwork().then([self, name, account](bool available) {
        // The handler can be destroyed before the answer arrives.
        if (!self)
            return;
        ks::tracker::ITrackerService *tracker = self->m_environment.tracker;
        if (!tracker)
            return;
        // Without a network the loss says nothing about the service, so a general event replaces
        // the named one.
        if (!available) {
            tracker->SendEvent(QStringLiteral("Error"), QStringLiteral("NoNetwork"));
            return;
        }
        tracker->SendEvent(QStringLiteral("Error"), name);
        if (account.isEmpty()) {
            LOG_DEBUG() << "Tracker: skip error " << name << " account is empty!";
            return;
        }
        tracker->PushStat(QStringLiteral("error"),
            QJsonObject { { QStringLiteral("value_account"), account },
                { QStringLiteral("value_error"), name } },
            false);
    });
}
