/*
 * Keeps the endpoints, the downloader and the uploader supplied with the session of one
 * environment, and passes that environment's events to the notifier. setEnvironment makes the
 * connections; from then on the initialized signal runs updateSession, which copies account, hash
 * and addresses into the helpers and then settles readiness. Sign-out and device registration act
 * on the endpoints' credentials and on the same flag, which changes only through setReady.
 */
#include "webapi/apiclient/client.h"

#include <QtCore/QSysInfo>

#include "webapi/apiclient/api.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apievents/eventserializers.h"
#include "webapi/apitransfer/downloader.h"
#include "webapi/apitransfer/uploader.h"

namespace ChatApi {

Client::Client(QObject *parent)
    : Client(nullptr, parent)
{
}

Client::Client(ApiEnvironment *environment, QObject *parent)
    : QObject(parent)
    , m_api(new Api(nullptr, this))
    , m_downloader(new Downloader(nullptr, this))
    , m_uploader(new Uploader(nullptr, this))
{
    // Must precede the connection to an environment: the notifier drops events whose code has no
    // factory yet.
    registerEventFactories(m_notifier);
    if (environment)
        setEnvironment(environment);
    else
        updateSession();
}

Client::~Client()
{
    // Transfers first, then the events, then the endpoints: requests in flight are abandoned
    // with their owners.
    delete m_uploader;
    delete m_downloader;
}

void Client::setEnvironment(ApiEnvironment *environment)
{
    // Setting null on a client that has no environment also ends here, so the constructor calls
    // updateSession itself in that case.
    if (environment == m_environment)
        return;
    // Ends the slot and lambda connections alike, as all have this client as receiver; otherwise
    // the earlier session could still overwrite credentials and deliver events.
    if (m_environment)
        disconnect(m_environment, nullptr, this, nullptr);
    m_environment = environment;

    QNetworkAccessManager *manager = environment ? environment->networkAccessManager() : nullptr;
    m_api->setNetworkAccessManager(manager);
    m_downloader->setNetworkAccessManager(manager);
    m_uploader->setNetworkAccessManager(manager);

    // The lambda may outlive the environment, so it holds a guarded pointer and yields an empty
    // identity once that is gone. The values are read at each call, not stored here.
    const QPointer<ApiEnvironment> source(environment);
    const auto identity = [source] {
        return source
            ? RequestDispatcher::ClientIdentity { source->userAgent(), source->productId() }
            : RequestDispatcher::ClientIdentity {};
    };
    m_api->setClientIdentitySource(identity);
    m_downloader->setClientIdentitySource(identity);

    if (environment) {
        connect(environment, &ApiEnvironment::initialized, this, &Client::updateSession);
        connect(environment, &ApiEnvironment::eventReceived, this,
            [this](const QJsonObject &event) { m_notifier.notify(event); });
        connect(environment, &ApiEnvironment::unregistered, this, &Client::reset);
        // An environment that goes first leaves the client without a session.
        connect(environment, &QObject::destroyed, this, [this] {
            m_environment = nullptr;
            updateSession();
            emit environmentChanged();
        });
    }
    updateSession();
    emit environmentChanged();
}

void Client::subscribe(
    QObject *context, const QList<int> &types, const EventNotifier::Handler &handler)
{
    m_notifier.subscribe(context, types, handler);
}

void Client::updateSession()
{
    const ApiEnvironment *environment = m_environment.data();
    const QString user = environment ? environment->chatAccount() : QString();
    const QString password = environment ? environment->chatHash() : QString();
    const QString apiUrl = environment ? environment->chatApiUrl() : QString();
    const QString authUrl = environment ? environment->authApiUrl() : QString();

    m_api->setCredentials(user, password);
    m_api->setApiUrl(apiUrl);
    m_api->setAuthUrl(authUrl);
    m_downloader->setCredentials(user, password);
    m_downloader->setApiUrl(apiUrl);
    m_uploader->setCredentials(user, password);
    m_uploader->setApiUrl(apiUrl);

    // Comes last, so that slots on readyChanged find credentials and addresses in place. Account
    // and hash alone decide; an empty address does not matter.
    setReady(!user.isEmpty() && !password.isEmpty());
}

void Client::registerDevice(const QString &login, const QString &password, const QString &deviceId,
    const QString &deviceName)
{
    // The reply arrives later, when the client may already be destroyed.
    const QPointer<Client> self(this);
    m_api->registerDevice(login, password, deviceId, deviceName, QSysInfo::prettyProductName())
        .then([self](const Payload<Credentials> &reply) {
            if (!self)
                return;
            self->m_api->setCredentials(reply.data);
            self->setReady(!reply.data.account.isEmpty() && !reply.data.hash.isEmpty());
        });
}

void Client::registerDevice(const QString &login, const QString &password, const QString &deviceId)
{
    registerDevice(login, password, deviceId, QString());
}

void Client::reset()
{
    setReady(false);
    m_api->clearCredentials();
}

void Client::setReady(bool ready)
{
    // Moving between two sessions that both have credentials therefore emits environmentChanged
    // but no readyChanged.
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged(ready);
}

} // namespace ChatApi
