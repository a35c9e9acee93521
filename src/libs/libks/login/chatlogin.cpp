/*
 * Drives one chat session and translates its signals into the shared login state. initialize()
 * makes the session, hands it the stored addresses and connects it; login() then works from
 * kUnregistered. logout() has two steps: it asks the session to flush its statistics, and
 * LogoutImpl ends the session when they are sent or when the timer runs out, whichever comes
 * first.
 */
#include "libks/login/chatlogin.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>

#include "common/logger/logger.h"
#include "libks/login/loginhost.h"

#include <kschat/isession.h>
#include <webapi/apiclient/api.h>

#include "ksidentity/identity.h"

KS_LOG_CATEGORY("libks.chatlogin");

namespace ks::login {

namespace {
const QString kProductName = QStringLiteral(KS_PRODUCT_NAME);
const QString kProductVersion = QStringLiteral(KS_CLIENT_VERSION);
// A feature of the service that hides the sign-in with the operator's identity provider.
const QString kHideOidcFeature = QStringLiteral("hide_zavez_id_login");
} // namespace

ChatLogin::ChatLogin(
    SessionFactory createSession, QNetworkAccessManager *network, ILoginHost *host, QObject *parent)
    : BaseServiceLogin(parent)
    , m_createSession(std::move(createSession))
    , m_host(host)
    , m_api(new ChatApi::Api(network, this))
    , m_logoutTimer(new QTimer(this))
{
    m_logoutTimer->setSingleShot(true);
    m_logoutTimer->setInterval(kLogoutTimeoutMs);
    // The timeout takes no argument, so logout() leaves its force flag in a property of the timer.
    connect(m_logoutTimer, &QTimer::timeout, this,
        [this] { LogoutImpl(m_logoutTimer->property("force").toBool()); });
}

ChatLogin::~ChatLogin() = default;

void ChatLogin::initialize()
{
    // Without a factory or a session nothing is connected that could move the state out of
    // kInitializing.
    if (!m_createSession)
        return;
    if (m_session)
        m_session->disconnect(this);
    m_session = m_createSession();
    if (!m_session)
        return;
    // Stored addresses go in before GetApiUrl is read below, so the feature request uses the same
    // address as the session. An empty one leaves the session's own value.
    if (!m_apiUrl.isEmpty())
        m_session->SetApiUrl(m_apiUrl);
    if (!m_filesApiUrl.isEmpty())
        m_session->SetFilesApiUrl(m_filesApiUrl);
    if (!m_vcsApiUrl.isEmpty())
        m_session->SetVcsApiUrl(m_vcsApiUrl);
    QString apiUrl = m_session->GetApiUrl();
    // One trailing slash is removed: "host/api/" becomes "host/api".
    if (apiUrl.endsWith(QLatin1Char('/')))
        apiUrl.chop(1);
    m_api->setApiUrl(apiUrl);
    m_session->SetProductName(kProductName);
    m_session->SetProductVersion(kProductVersion);
    connectSession();
    requestGlobalFeatures();
}

void ChatLogin::connectSession()
{
    using ks::chat::ISession;
    ISession *session = m_session.data();
    connect(session, &ISession::starting, this, [this] { setState(kRegistering); });
    connect(session, &ISession::online, this, [this] {
        // The state goes first, so its slots have run before updates are requested. Those slots
        // may do anything, hence the new check of m_session.
        setState(kRegistered);
        if (m_session)
            m_session->RequestUpdates();
    });
    connect(session, &ISession::offline, this, [this] { setState(kUnregistered); });
    connect(session, &ISession::unauthorized, this, &ChatLogin::onUnauthorized);
    connect(session, &ISession::failed, this, &ChatLogin::onFailed);
    connect(session, &ISession::authorized, this, &ChatLogin::authorized);
    connect(session, &ISession::logRequestReceived, this, [this](const QString &requestId) {
        if (m_host)
            m_host->logsRequested(requestId);
    });
    connect(
        session, &ISession::passwordSettingsReceived, this, &ChatLogin::passwordSettingsReceived);
    connect(session, &ISession::passwordSettingsFailed, this, &ChatLogin::passwordSettingsFailed);
}

void ChatLogin::requestGlobalFeatures()
{
    // The reply may arrive after this object is gone; the guard turns it into a no-op.
    QPointer<ChatLogin> self(this);
    m_api->getGlobalFeatures()
        .then([self](const ChatApi::Payload<ChatApi::GlobalFeatureToggles> &reply) {
            if (!self || !self->m_host)
                return;
            // The feature hides the sign-in, so its presence gives false and its absence true.
            self->m_host->setUseOidcLogin(!reply.data.features.contains(kHideOidcFeature));
        })
        .fail([] {
            // The switch stays as it was.
        });
}

void ChatLogin::login(const QString &sipId, const QString &password)
{
    if (GetState() != kUnregistered || !m_session) {
        LOG_ERROR()
            << QStringLiteral("chat.login %1: bad state for loginWithPassword").arg(GetStateName());
        return;
    }
    m_session->Login(sipId, password);
}

void ChatLogin::logout(bool force)
{
    // A second call during the wait is dropped, and the force value of the first one stands.
    if (m_logoutPending || GetState() == kUnregistered || !m_session)
        return;
    m_logoutPending = true;
    disconnect(m_statSentConnection);
    m_statSentConnection = connect(m_session.data(), &ks::chat::ISession::statSent, this,
        [this, force] { LogoutImpl(force); });
    // The connection and the timer are both in place before FlushStatistics, so a statSent raised
    // inside that call is caught and also stops the timer.
    m_logoutTimer->setProperty("force", force);
    m_logoutTimer->start();
    m_session->FlushStatistics();
}

void ChatLogin::LogoutImpl(bool force)
{
    // Both statSent and the timer lead here; the flag lets the first one through and turns the
    // other away.
    if (!m_logoutPending)
        return;
    m_logoutPending = false;
    // The session may have gone offline during the wait, and then there is nothing left to log
    // out.
    if (GetState() != kUnregistered && m_session)
        m_session->Logout(force);
    disconnect(m_statSentConnection);
    m_logoutTimer->stop();
}

void ChatLogin::setProductId(const QString &productId)
{
    if (m_session)
        m_session->SetProductId(productId);
}

void ChatLogin::requestPasswordSettings(const QString &productId)
{
    if (m_session)
        m_session->RequestPasswordSettings(productId);
}

void ChatLogin::onUnauthorized(int error, const QString &status)
{
    // The state changes before the error is reported, so a slot of unauthorized already finds
    // kUnregistered. onFailed keeps the same order.
    setState(kUnregistered);
    emit unauthorized(error, status);
}

void ChatLogin::onFailed(int error, const QString &status)
{
    setState(kUnregistered);
    emit failed(error, status);
}

} // namespace ks::login
