/*
 * Tries test addresses through an HTTP proxy until one answers, and reports the outcome as a
 * status. Each check() sends one request from the queue of pending addresses; its reply comes back
 * through requestFinished() to completeStep(), which either calls check() again or ends the run in
 * finishCheck(). These steps share the queue, the count of requests in flight and the check
 * number, which tells replies of the current run from older ones. The proxy is built anew for each
 * request from the values set at that moment.
 */
#include "settings/network/proxytester.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

const char *const kCheckProperty = "proxyTesterCheck";

} // namespace

ProxyTester::ProxyTester(QObject *parent)
    : ProxyTester(defaultTestAddresses(), parent)
{
}

ProxyTester::ProxyTester(const QStringList &testAddresses, QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_testAddresses(testAddresses)
    , m_pending(testAddresses)
{
    // One connection on the manager serves the replies of all requests, so check() needs none of
    // its own for them.
    connect(m_manager, &QNetworkAccessManager::finished, this, &ProxyTester::requestFinished);
}

ProxyTester::~ProxyTester() = default;

QStringList ProxyTester::defaultTestAddresses()
{
    return {
        QStringLiteral("https://www.kavro.example/"),
        QStringLiteral("https://httpbin.org/get"),
        QStringLiteral("https://www.wikipedia.org/"),
    };
}

QtPromise::QPromise<ProxyTester *> ProxyTester::checkProxy(const QString &hostName, quint16 port,
    const QString &user, const QString &password, const QStringList &testAddresses)
{
    // The tester has no parent; the deletion attached to the promise below is what frees it.
    auto *tester = new ProxyTester(testAddresses);
    tester->setHostName(hostName);
    tester->setPort(port);
    tester->setUser(user);
    tester->setPassword(password);

    QtPromise::QPromise<ProxyTester *> promise(
        [tester](const QtPromise::QPromiseResolve<ProxyTester *> &resolve) {
            connect(
                tester, &ProxyTester::finished, tester, [tester, resolve] { resolve(tester); },
                Qt::DirectConnection);
        });
    // Attached before the caller's continuations, so it runs first and the deletion it posts
    // comes after theirs in the event queue: the caller can still read the tester.
    promise.finally([tester] { tester->deleteLater(); });
    // This comes last because an empty address list makes check() emit finished before it returns,
    // and the promise must be connected by then.
    tester->check();
    return promise;
}

ProxyTester::Status ProxyTester::statusFor(int networkError)
{
    switch (networkError) {
    case QNetworkReply::NoError:
        return Ok;
    case QNetworkReply::TimeoutError:
    // abort() ends a reply with this error, so the timer set in check() shows up here as a
    // timeout.
    case QNetworkReply::OperationCanceledError:
        return Timeout;
    // Every request goes to the proxy, so a refused connection is the proxy's; through a
    // tunnel the network layer reports a refusing proxy only as an unknown network error.
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return ProxyError;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return AuthenticationRequired;
    // Errors of the target itself land here, such as ContentNotFoundError for a 404 from a test
    // address.
    default:
        return OtherError;
    }
}

// Starts a run when idle and otherwise adds the next pending address to the current run. With
// addresses A and B, a first call sends A, and a second call made before A has ended sends B
// alongside it.
void ProxyTester::check()
{
    // No connection or proxy authentication of an earlier check is reused.
    m_manager->clearAccessCache();
    // The number changes only when a run starts, so parallel requests of one run share it. The
    // count restarts at zero because replies left over from an earlier run are never subtracted
    // from it.
    if (m_state != Checking) {
        m_state = Checking;
        ++m_checkNumber;
        m_inFlight = 0;
        emit stateChanged(m_state);
    }
    // During a run Ok only means that no failure has been recorded yet; the outcome is set in
    // finishCheck().
    if (m_status != Ok) {
        m_status = Ok;
        emit statusChanged(m_status);
    }

    if (m_pending.isEmpty()) {
        // Nothing (left) to try: with no request under way the check ends here.
        if (m_inFlight == 0)
            finishCheck(OtherError);
        return;
    }

    m_manager->setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, m_hostName, m_port, m_user, m_password));
    // Taking the address off the queue ensures that a failed step moves on to the next one instead
    // of repeating it.
    QNetworkReply *reply = m_manager->get(QNetworkRequest(QUrl(m_pending.takeFirst())));
    reply->setProperty(kCheckProperty, m_checkNumber);
    ++m_inFlight;

    // As a child of the reply the timer dies with it. It limits the whole duration of the request,
    // not just a pause in the transfer.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer->start(m_timeoutMs);
}

void ProxyTester::check(
    const QString &hostName, quint16 port, const QString &user, const QString &password)
{
    setHostName(hostName);
    setPort(port);
    setUser(user);
    setPassword(password);
    check();
}

void ProxyTester::requestFinished(QNetworkReply *reply)
{
    const Status status = statusFor(reply->error());
    const bool current = reply->property(kCheckProperty).toULongLong() == m_checkNumber;
    // The reply is still involved in emitting this signal, so its deletion is posted. Doing this
    // before the test below frees outdated replies as well.
    reply->deleteLater();
    if (!current || m_state != Checking)
        return; // a late reply after its check ended changes nothing
    --m_inFlight;
    completeStep(status);
}

// Decides what follows a reply. With A and B queued, a failure of A sends B; if B fails too,
// nothing is pending or in flight and B's status becomes the result. A success ends the run at
// once, even with other requests still under way.
void ProxyTester::completeStep(Status status)
{
    if (status != Ok && !m_pending.isEmpty()) {
        check();
        return;
    }
    if (status != Ok && m_inFlight > 0)
        return; // a parallel request may still succeed; the last one to fail ends the check
    finishCheck(status);
}

void ProxyTester::finishCheck(Status status)
{
    // Refilling the queue and going back to Idle before the finished signal lets a slot of that
    // signal start a complete new check.
    m_pending = m_testAddresses;
    m_state = Idle;
    emit stateChanged(m_state);
    if (status != m_status) {
        m_status = status;
        emit statusChanged(m_status);
    }
    m_manager->clearAccessCache();
    emit finished(status);
}

void ProxyTester::setTestAddresses(const QStringList &testAddresses)
{
    if (testAddresses == m_testAddresses)
        return;
    m_testAddresses = testAddresses;
    // The queue is replaced even in the middle of a run, which then takes its next address from
    // the new list.
    m_pending = testAddresses;
    emit testAddressesChanged(m_testAddresses);
}

void ProxyTester::setHostName(const QString &hostName)
{
    if (hostName == m_hostName)
        return;
    m_hostName = hostName;
    emit hostNameChanged(m_hostName);
}

void ProxyTester::setPort(quint16 port)
{
    if (port == m_port)
        return;
    m_port = port;
    emit portChanged(m_port);
}

void ProxyTester::setUser(const QString &user)
{
    if (user == m_user)
        return;
    m_user = user;
    emit userChanged(m_user);
}

void ProxyTester::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit passwordChanged(m_password);
}

void ProxyTester::setTimeout(int milliseconds)
{
    if (milliseconds == m_timeoutMs)
        return;
    // A request already sent keeps the timer it was started with; the new value applies from the
    // next one.
    m_timeoutMs = milliseconds;
    emit timeoutChanged(m_timeoutMs);
}
