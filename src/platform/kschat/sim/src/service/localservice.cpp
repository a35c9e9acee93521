/*
 * Plays a chat service inside the process: it takes requests, waits a set latency, works out a
 * reply from its state and sends updates to the accounts that are signed in. Request brings each
 * call to Dispatch in the service's own thread, where Answer picks a forced failure, login, logout
 * or one of the request handlers. Updates made on the way are collected in a list and go out
 * through Push after the reply. The token map filled by Login decides who counts as connected.
 * Apart from Instance and Request, the methods touch the state without a lock or a thread change,
 * so they belong in the service's thread.
 */
#include "kschat_sim/localservice.h"

#include "service/servicestate.h"

#include "service/messageservice.h"
#include "service/servicehandlers.h"
#include "simlogging.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

#include <utility>

namespace ks::chat {

namespace {

// Key for a latency or failure that holds for methods without an entry of their own.
const QString kAnyMethod = QStringLiteral("*");

} // namespace

LocalService *LocalService::Instance()
{
    static QMutex mutex;
    static LocalService *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance) {
        // The service belongs to the thread that makes this first call, and that thread must run
        // an event loop, since replies are delivered by a timer.
        instance = new LocalService;
        // Freed with the application; without one it lives as long as the process.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
                // The lock is taken again because this runs long after Instance has returned.
                // Clearing the pointer lets a later call make a fresh service instead of returning
                // a deleted one.
                QMutexLocker relock(&mutex);
                delete instance;
                instance = nullptr;
            });
    }
    return instance;
}

LocalService::LocalService(QObject *parent)
    : Service(parent)
    , m_state(std::make_unique<ServiceState>())
{
}

// Defined here, where ServiceState is a complete type, because the unique_ptr needs that to delete
// it.
LocalService::~LocalService() = default;

void LocalService::SetJoinLinkBase(const QString &base)
{
    // The base is kept with a closing slash so that an id can be appended directly: "host/join" is
    // stored as "host/join/", and "host/join/" stays as it is.
    m_state->joinLinkBase = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
}

// Brings the service back to an empty state but keeps the join link base. Requests still waiting
// for their latency are not cancelled; they are answered from the new state, where their old
// tokens are unknown.
void LocalService::Reset()
{
    // Copied before the state is replaced, as the tokens are needed below to tell each connection
    // that it is gone. The signals come last, so a slot that calls back finds the service already
    // reset.
    const QStringList tokens = m_state->tokens.keys();
    const QString joinLinkBase = m_state->joinLinkBase;
    *m_state = ServiceState();
    m_state->joinLinkBase = joinLinkBase;
    m_latency.clear();
    m_failures.clear();
    m_counts.clear();
    m_answered.clear();
    m_leftStatus.clear();
    SetReachable(true);
    for (const QString &token : tokens)
        emit connectionLost(token, ErrorUnavailable, QStringLiteral("service reset"));
}

void LocalService::SetReachable(bool reachable)
{
    // The signal marks a change only; setting the same value twice emits nothing.
    if (reachable == m_reachable)
        return;
    m_reachable = reachable;
    emit connectedChanged(reachable);
}

void LocalService::SetLatency(const QString &method, int milliseconds)
{
    // A negative delay counts as none.
    m_latency.insert(method, qMax(0, milliseconds));
}

int LocalService::LatencyOf(const QString &method) const
{
    // A method's own entry wins even when it is 0: with "*" at 200 and "login" at 0, login is
    // answered without delay and the rest after 200 ms.
    return m_latency.value(method, m_latency.value(kAnyMethod, 0));
}

// Failures queue up per method and are used in the order they were added. With times 2 the next
// two requests fail and the entry goes; with 0 or less it is never used up and stays until Reset.
void LocalService::FailNext(const QString &method, int error, const QString &text, int times)
{
    m_failures[method].append(Failure { error, text, times });
}

bool LocalService::TakeFailure(const QString &method, ServiceReply &reply)
{
    // The method's own queue is tried first, so a "*" failure is not spent while a specific one is
    // waiting.
    for (const QString &key : { method, kAnyMethod }) {
        auto it = m_failures.find(key);
        if (it == m_failures.end() || it->isEmpty())
            continue;
        Failure &failure = it->first();
        // The reply is built before the count goes down, because removeFirst ends the life of the
        // entry that failure refers to.
        reply = Fail(failure.error, failure.text);
        if (failure.times > 0 && --failure.times == 0)
            it->removeFirst();
        return true;
    }
    return false;
}

int LocalService::ConnectionCount(const QString &account) const
{
    // Counts tokens, not devices: an account that signed in three times and never left gives 3.
    int count = 0;
    for (const QString &owner : m_state->tokens)
        count += owner == account ? 1 : 0;
    return count;
}

void LocalService::DropConnection(const QString &account, int error, const QString &text)
{
    // The keys are copied first, since the loop removes entries from the map it would otherwise
    // walk. Each token is gone before its signal, so a slot already sees the connection closed.
    const QStringList tokens = m_state->tokens.keys(account);
    for (const QString &token : tokens) {
        m_state->tokens.remove(token);
        m_state->tokenDevices.remove(token);
        emit connectionLost(token, error, text);
    }
}

void LocalService::DropToken(const QString &token, int error, const QString &text)
{
    m_state->tokenDevices.remove(token);
    // An unknown token emits nothing, so a session that has already ended is not reported twice.
    if (m_state->tokens.remove(token) > 0)
        emit connectionLost(token, error, text);
}

void LocalService::Push(const QString &account, const QJsonObject &update)
{
    // An empty account means everybody who is connected. A named account without a token gets
    // nothing, and the update is not kept for later.
    if (!account.isEmpty()) {
        if (m_state->tokens.values().contains(account))
            emit pushed(account, update);
        return;
    }
    // An account with several tokens appears several times in the values; the set makes sure it
    // gets a single signal per update.
    QSet<QString> seen;
    const QStringList accounts = m_state->tokens.values();
    for (const QString &each : accounts) {
        if (!seen.contains(each)) {
            seen.insert(each);
            emit pushed(each, update);
        }
    }
}

namespace {

// Sets the account's presence code (its text kept, seen now) and tells everybody.
void LocalServiceSetStatus(
    ServiceState &state, LocalService &service, const QString &account, int code)
{
    QJsonObject user = state.users.value(account);
    const QString text = user.value(QStringLiteral("status")).toObject().value("text").toString();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    user.insert(QStringLiteral("status"),
        QJsonObject { { QStringLiteral("code"), code }, { QStringLiteral("text"), text },
            { QStringLiteral("lastSeen"), now } });
    // The user was read as a copy, so the new status counts only once it is written back.
    state.users.insert(account, user);
    service.Push(QString(),
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("presence") },
            { QStringLiteral("account"), account }, { QStringLiteral("status"), code },
            { QStringLiteral("text"), text }, { QStringLiteral("lastSeen"), now } });
}

} // namespace

void LocalService::AccountLeft(const QString &account)
{
    if (!m_state->users.contains(account))
        return;
    const int code = m_state->users.value(account)
                         .value(QStringLiteral("status"))
                         .toObject()
                         .value(QStringLiteral("code"))
                         .toInt(StatusOffline);
    // Nothing to take back from a person who was not shown present.
    if (code == StatusOffline || code == 0)
        return;
    // Remembered so that AccountBack can restore the same code the person had before leaving.
    m_leftStatus.insert(account, code);
    LocalServiceSetStatus(*m_state, *this, account, StatusOffline);
}

void LocalService::AccountBack(const QString &account)
{
    // take also removes the code, so a second AccountBack without a new AccountLeft finds 0 and
    // changes nothing.
    const int code = m_leftStatus.take(account);
    if (code != 0 && m_state->users.contains(account))
        LocalServiceSetStatus(*m_state, *this, account, code);
}

void LocalService::Request(const QString &token, const QString &method, const QJsonObject &params,
    QObject *context, ReplyHandler handler)
{
    // Guards against a context destroyed while the request waits. The request is still carried out
    // then; only its handler is not called.
    QPointer<QObject> guard(context);
    if (QThread::currentThread() == thread()) {
        Dispatch(token, method, params, guard, std::move(handler));
        return;
    }
    // Calls from other threads are queued to the service's thread, so the state is changed from
    // one thread only and needs no lock.
    QMetaObject::invokeMethod(
        this,
        [this, token, method, params, guard, handler]() {
            Dispatch(token, method, params, guard, handler);
        },
        Qt::QueuedConnection);
}

void LocalService::Dispatch(const QString &token, const QString &method, const QJsonObject &params,
    QPointer<QObject> context, ReplyHandler handler)
{
    // Counted on arrival, while m_answered goes up after delivery; the difference between the two
    // is what is still waiting.
    m_counts[method] += 1;
    // Even a latency of 0 goes through the event loop, so a handler never runs inside the Request
    // call that passed it.
    const int latency = LatencyOf(method);
    // The answer is worked out when the latency has passed, so the service's state at
    // delivery decides it, as with a real round trip.
    QTimer::singleShot(latency, this, [this, token, method, params, context, handler]() {
        QList<ServicePush> pushes;
        const ServiceReply reply = Answer(token, method, params, pushes);
        if (context && handler) {
            if (context->thread() == thread())
                handler(reply);
            else
                QMetaObject::invokeMethod(
                    context,
                    [context, handler, reply]() {
                        if (context)
                            handler(reply);
                    },
                    Qt::QueuedConnection);
        }
        // Updates follow the reply, so a caller in this thread knows the result of its request
        // before it hears of the changes it caused.
        for (const ServicePush &push : std::as_const(pushes))
            Push(push.account, push.update);
        // Sessions ended by the request are dropped last, so a request that ends its own session
        // still gets its reply. The list is emptied before any signal goes out, which keeps a
        // token from being handled twice.
        const QStringList ended = std::exchange(m_state->endedTokens, {});
        for (const QString &each : ended)
            DropToken(each, ErrorUnauthorized, QStringLiteral("the session was ended"));
        m_answered[method] += 1;
        emit stateChanged();
    });
}

ServiceReply LocalService::Answer(const QString &token, const QString &method,
    const QJsonObject &params, QList<ServicePush> &pushes)
{
    // Checked ahead of the forced failures, so an outage does not use any of them up.
    if (!m_reachable)
        return Fail(ErrorUnavailable, QStringLiteral("service unavailable"));
    ServiceReply reply;
    if (TakeFailure(method, reply))
        return reply;
    // Login has to come before the token check, as its caller has no token yet.
    if (method == QLatin1String("login"))
        return Login(params, pushes);
    const auto owner = m_state->tokens.constFind(token);
    if (token.isEmpty() || owner == m_state->tokens.constEnd())
        return Fail(ErrorUnauthorized, QStringLiteral("not signed in"));
    if (method == QLatin1String("logout"))
        return Logout(token, pushes);
    ServiceCall call { *m_state, token, *owner, params, pushes };
    // The first handler that returns true has filled the reply, and the rest are not asked.
    // HandleMessageRequest stands before HandleChatRequest because it consults that one itself for
    // "messages.delete" and passes the method on when the chat has no conversation.
    if (HandleProfileRequest(method, call, reply) || HandleDirectoryRequest(method, call, reply) ||
        messaging::HandleConversationRequest(method, call, reply) ||
        messaging::HandleMessageRequest(method, call, reply) ||
        messaging::HandleFileRequest(method, call, reply) ||
        HandleChatRequest(method, call, reply) || HandleFolderRequest(method, call, reply) ||
        HandleDownloadRequest(method, call, reply) || HandleCallRequest(method, call, reply) ||
        HandleSearchRequest(method, call, reply))
        return reply;
    qCWarning(lcChatService) << "unknown method" << method;
    return Fail(ErrorBadRequest, QStringLiteral("unknown method ") + method);
}

ServiceReply LocalService::Login(const QJsonObject &params, QList<ServicePush> &pushes)
{
    const QString sipId = params.value(QStringLiteral("sipId")).toString();
    const QString account = m_state->sipToAccount.value(sipId);
    auto it = m_state->accounts.find(account);
    if (account.isEmpty() || it == m_state->accounts.end())
        return Fail(ErrorUnauthorized, QStringLiteral("invalid credentials"));
    // A login error set on the account comes before the password check, so it is reported for a
    // wrong password too.
    if (it->loginError != 0)
        return Fail(it->loginError, it->loginText);
    if (params.value(QStringLiteral("password")).toString() != it->record.password)
        return Fail(ErrorUnauthorized, QStringLiteral("invalid credentials"));

    // Must be read before the new token is inserted; afterwards the account would always be found.
    const bool otherConnections = m_state->tokens.values().contains(account);
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_state->tokens.insert(token, account);
    const QString device = params.value(QStringLiteral("device")).toString();
    if (!device.isEmpty()) {
        m_state->tokenDevices.insert(token, device);
        QList<QJsonObject> &devices = it->devices;
        // An earlier entry with the same device id is replaced, so signing in again from one
        // device does not list it twice.
        devices.erase(std::remove_if(devices.begin(), devices.end(),
                          [&](const QJsonObject &d) {
                              return d.value(QStringLiteral("id")).toString() == device;
                          }),
            devices.end());
        devices.append(QJsonObject { { QStringLiteral("id"), device },
            { QStringLiteral("name"), params.value(QStringLiteral("product")).toString() },
            { QStringLiteral("model"), params.value(QStringLiteral("version")).toString() },
            { QStringLiteral("address"), QStringLiteral("127.0.0.1") },
            { QStringLiteral("location"), QString() }, { QStringLiteral("status"), 3 },
            { QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch() } });
        if (otherConnections) // the new connection reads its devices with the profile
            pushes.append(ServicePush {
                account, QJsonObject { { QStringLiteral("kind"), QStringLiteral("devices") } } });
    }
    // Basic credentials of this connection: never the user's own password.
    const QString basicPassword = QUuid::createUuid().toString(QUuid::Id128);
    return Ok(
        QJsonObject { { QStringLiteral("token"), token }, { QStringLiteral("account"), account },
            { QStringLiteral("userId"), it->record.user.userId },
            { QStringLiteral("basicUser"), account },
            { QStringLiteral("basicPassword"), basicPassword },
            { QStringLiteral("productId"), it->record.productId } });
}

ServiceReply LocalService::Logout(const QString &token, QList<ServicePush> &pushes)
{
    // Answer has already checked the token. Unlike DropToken this emits no connectionLost, since
    // the client asked to leave, and the device stays in the account's list.
    m_state->tokens.remove(token);
    m_state->tokenDevices.remove(token);
    Q_UNUSED(pushes)
    return Ok();
}

} // namespace ks::chat
