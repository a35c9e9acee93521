/*
 * Queues events and profile attributes and delivers them over HTTP in batches. SendPending picks
 * the next step: a start-up exchange when the device id or report host is missing or too old,
 * otherwise a report. The reply handlers carry on from there, to the next report, a longer wait or
 * the finish check. The in-flight flags keep one request outstanding, and a sent event leaves the
 * queue only when its report is accepted. A failure that cannot be retried clears the queue and
 * disables the tracker for the rest of its life, and finished is emitted at most once.
 */
#include "kstracker/appmetrica/appmetricatracker.h"

#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslError>

#include <limits>

#include "common/http/tlstrust.h"
#include "common/logger/logger.h"
#include "kstracker/appmetrica/crypto.h"
#include "kstracker/appmetrica/formatting.h"
#include "kstracker/appmetrica/reportencryptor.h"
#include "kstracker/appmetrica/requests.h"
#include "kstracker/appmetrica/startupanswer.h"

KS_LOG_CATEGORY("kstracker.appmetrica")

namespace ks::tracker::appmetrica {

namespace {

constexpr quint32 kTypeClient = 4; // EVENT_CLIENT: events and screen views
constexpr quint32 kTypeProfile = 20; // EVENT_PROFILE
constexpr int kProfileKeyLimit = 200;

qint64 NowSecs()
{
    return QDateTime::currentSecsSinceEpoch();
}

/// Status, error text and body of a finished reply.
struct ReplyOutcome
{
    // Without an HTTP answer the status attribute is invalid and toInt gives 0, which counts as
    // neither success nor a permanent refusal; HandleReportReply relies on that zero. readAll
    // drains the reply, so build one outcome per reply.
    explicit ReplyOutcome(QNetworkReply *reply)
        : status(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
        , error(reply->error() != QNetworkReply::NoError ? reply->errorString() : QString())
        , body(reply->readAll())
    {
    }

    bool succeeded() const { return error.isEmpty() && status >= 200 && status <= 299; }
    /// A refusal that asking again will not change.
    bool permanent() const
    {
        // 408 (request timeout) and 429 (too many requests) are temporary although they are 4xx:
        // 404 is permanent, while 429, 503 and 0 are retried.
        return status >= 400 && status <= 499 && status != 408 && status != 429;
    }

    int status;
    QString error;
    QByteArray body;
};

} // namespace

AppMetricaTracker::AppMetricaTracker(QNetworkAccessManager *manager, const AppMetricaConfig &config,
    const AppMetricaState &state, StateCallback callback, QObject *parent)
    : ITracker(parent)
    , m_manager(manager)
    , m_config(config)
    , m_state(state)
    , m_callback(std::move(callback))
    , m_encryptor(std::make_unique<ReportEncryptor>(config.reportPublicKey))
    , m_sessionStartSecs(NowSecs())
{
    // A state obtained with another application, key or platform is of no use here; the
    // installation keeps its uuid.
    const QString keyHash = StartupStateKeyHash(m_config);
    // A state with no hash, device id or host has nothing to discard. One that has a device id or
    // host but no hash counts as stored, and is reset because its hash cannot match.
    const bool stored = !m_state.startupStateKeyHash.isEmpty() || !m_state.deviceId.isEmpty() ||
        !m_state.reportHost.isEmpty();
    if (m_state.startupStateKeyHash != keyHash && stored) {
        AppMetricaState fresh;
        fresh.uuid = m_state.uuid;
        m_state = fresh;
    }
    m_state.startupStateKeyHash = keyHash;
    // Without braces and dashes the uuid is 32 hex digits.
    if (m_state.uuid.isEmpty())
        m_state.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
    // Each run's session comes after the last one even when the clock was set back since.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Reads the constructor argument, not m_state, which may just have been reset. With the clock
    // at 4000, a stored id of 3000 gives 4000 and a stored id of 5000 gives 5001. The comparison
    // with the maximum keeps the + 1 from overflowing.
    m_state.sessionId =
        state.sessionId >= now && state.sessionId < std::numeric_limits<qint64>::max()
        ? state.sessionId + 1
        : now;
    // Handed over before the timer starts, so the owner has the uuid and session id before any
    // request uses them.
    NotifyState();

    // The timer is a member and also a child, so it follows the tracker to another thread. It is
    // destroyed before the QObject base and removes itself from the child list, so it is not
    // deleted twice.
    m_sendTimer.setParent(this);
    m_sendTimer.setInterval(kDefaultSendIntervalMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &AppMetricaTracker::SendPending);
    // Started even with an empty queue: the first tick still sends a report, because the session
    // events have not gone out yet.
    m_sendTimer.start();
}

AppMetricaTracker::~AppMetricaTracker()
{
    // The replies are not children of the tracker and would otherwise keep running after it is
    // gone.
    AbortRequests();
}

void AppMetricaTracker::SendEvent(const Event &event)
{
    // Category "ui" and action "click" give "ui_click"; without a category the name is just
    // "click".
    const QString name =
        event.category.isEmpty() ? event.action : event.category + QLatin1Char('_') + event.action;
    if (name.isEmpty())
        return;
    QueueEvent(
        { name, MakeEventValue(event.label, event.value, event.params), event.time, kTypeClient });
}

void AppMetricaTracker::SendScreenView(const ScreenView &screenView)
{
    if (screenView.name.isEmpty())
        return;
    QueueEvent({ QStringLiteral("screenview_%1").arg(screenView.name),
        MakeEventValue({}, {}, screenView.params), screenView.time, kTypeClient });
}

// Starts one request at most; after a report is accepted, HandleReportReply goes on with the rest
// of the queue.
void AppMetricaTracker::Flush()
{
    SendPending();
}

void AppMetricaTracker::FlushAndFinish(int timeoutMs)
{
    // Flush goes first, so that a request it starts is already in flight when Finish checks
    // whether anything is left to wait for.
    Flush();
    Finish(timeoutMs);
}

// Sends nothing itself: queued events go out through the timer and the reply handlers until the
// time limit. A limit of zero or less ends at once and aborts the running request.
void AppMetricaTracker::Finish(int timeoutMs)
{
    m_finishRequested = true;
    FinishIfReady();
    if (m_hasFinished)
        return;
    if (timeoutMs <= 0) {
        AbortRequests();
        EmitFinished();
        return;
    }
    // With this as the context object, the call is dropped if the tracker is destroyed before the
    // limit.
    QTimer::singleShot(timeoutMs, this, [this] {
        if (m_hasFinished)
            return;
        LOG_DEBUG() << "AppMetrica tracker finished by timeout";
        AbortRequests();
        EmitFinished();
    });
}

// The versions go into the environment used for later requests, while the OS text is queued as a
// profile attribute and so is sent as an event.
void AppMetricaTracker::SetApplicationInfo(const QString &appName, const QString &appVersion,
    const QString &osType, const QString &osVersion, const QString &cpuArchitecture)
{
    Q_UNUSED(appName)
    m_environment.appVersion = appVersion;
    m_environment.osVersion = osVersion;
    QueueStringProfileAttribute(
        QStringLiteral("os"), OsAttributeValue(osType, osVersion, cpuArchitecture));
}

// Queues nothing; the values are read when the next request is built.
void AppMetricaTracker::SetDeviceInfo(const QString &model, const QString &manufacturer)
{
    m_environment.model = model;
    m_environment.manufacturer = manufacturer;
}

void AppMetricaTracker::SetProductId(const QString &productId)
{
    QueueStringProfileAttribute(QStringLiteral("productID"), productId);
}

void AppMetricaTracker::SetAbonentId(const QString &abonentId)
{
    QueueStringProfileAttribute(QStringLiteral("abonentID"), abonentId);
}

void AppMetricaTracker::SetDeviceId(const QString &deviceId)
{
    QueueStringProfileAttribute(QStringLiteral("deviceId"), deviceId);
}

void AppMetricaTracker::SetSendInterval(int ms)
{
    // At least 1 ms: an interval of 0 would fire without pause, and doubling it in
    // ApplySendInterval would never lengthen it.
    m_sendIntervalMs = qMax(1, ms);
    ApplySendInterval();
}

void AppMetricaTracker::BackOff()
{
    ++m_failedAttempts;
    ApplySendInterval();
}

void AppMetricaTracker::ApplySendInterval()
{
    // With the default 20000 ms, one failure gives 40000, two give 80000, and five give 640000,
    // cut to 600000. The loop stops at the limit, so a long run of failures cannot overflow the
    // value. An interval set above the limit is used unchanged.
    const qint64 limit = qMax<qint64>(m_sendIntervalMs, kRetryLimitMs);
    qint64 interval = m_sendIntervalMs;
    for (int i = 0; i < m_failedAttempts && interval < limit; ++i)
        interval *= 2;
    interval = qMin(interval, limit);
    // Setting the interval of an active QTimer starts its wait again, so an unchanged value is
    // left alone.
    if (m_sendTimer.interval() != interval)
        m_sendTimer.setInterval(int(interval));
}

bool AppMetricaTracker::IsFinishing() const
{
    return m_finishRequested;
}

void AppMetricaTracker::SendPending()
{
    if (m_disabled) {
        FinishIfReady();
        return;
    }
    // The handler of the running request decides what follows, so a tick in between can be
    // skipped.
    if (m_reportInFlight || m_startupInFlight)
        return;
    // An empty queue alone is not enough to stop: until the session events are accepted, a report
    // without queued events is still sent.
    if (m_queue.isEmpty() && m_sessionEventsSent) {
        // Nothing to send: the timer sleeps until an event is queued.
        m_sendTimer.stop();
        FinishIfReady();
        return;
    }
    if (!IsConfigured()) {
        Disable(QStringLiteral("tracker is not configured"));
        FinishIfReady();
        return;
    }
    // Start-up data older than 86400 seconds, one day, is refreshed first; the report then follows
    // from the start-up reply handler.
    if (!HasStartupData() || m_state.startupUpdatedAt <= 0 ||
        NowSecs() - m_state.startupUpdatedAt > kStartupMaxAgeSecs)
        StartStartupRequest();
    else
        StartReportRequest();
}

void AppMetricaTracker::QueueEvent(QueuedEvent event)
{
    if (m_disabled)
        return;
    // When full, the oldest event makes room for the new one. This can remove events that a
    // running report carries, which HandleReportReply allows for.
    if (m_queue.size() >= kQueueLimit) {
        m_queue.removeFirst();
        ++m_droppedCount;
        // Logs drops 1, 100, 200 and so on, to keep a long outage from flooding the log.
        if (m_droppedCount == 1 || m_droppedCount % 100 == 0)
            LOG_WARN() << "Drop oldest AppMetrica event: queue is full" << m_droppedCount;
    }
    // Numbers rise along the queue and are never reused; HandleReportReply uses them to tell which
    // events a report carried.
    event.sequence = m_nextSequence++;
    m_queue.append(std::move(event));
    // SendPending stops the timer once there is nothing to send, so a new event has to wake it.
    if (!m_sendTimer.isActive())
        m_sendTimer.start();
    // While the service fails, a full batch waits for the next attempt like any other.
    if (m_queue.size() >= kSendThreshold && m_failedAttempts == 0)
        SendPending();
}

void AppMetricaTracker::QueueStringProfileAttribute(const QString &key, const QString &value)
{
    if (value.isEmpty())
        return;
    // Keys starting with "appmetrica" are refused, as are empty ones and those over 200
    // characters.
    if (key.isEmpty() || key.size() > kProfileKeyLimit ||
        key.startsWith(QLatin1String("appmetrica"))) {
        LOG_WARN() << "Skip invalid AppMetrica profile attribute key" << key;
        return;
    }
    // Setting the same value again queues nothing; a changed value is queued as a new event.
    const auto known = m_profileValues.constFind(key);
    if (known != m_profileValues.cend() && *known == value)
        return;
    const QByteArray profile = ReportBuilder::SerializeStringProfile(key, value);
    if (profile.isEmpty()) {
        LOG_WARN() << "Skip AppMetrica profile attribute: serialized profile is empty" << key;
        return;
    }
    // Remembered only after serialization worked, so a failed value can be tried again.
    m_profileValues.insert(key, value);
    QueueEvent({ QString(), profile, QDateTime::currentDateTimeUtc(), kTypeProfile });
}

// Clearing the queue and the in-flight flags lets a requested finish complete, which is why the
// callers run FinishIfReady afterwards. Later events are ignored, since m_disabled is never reset.
void AppMetricaTracker::Disable(const QString &reason)
{
    if (m_disabled)
        return;
    AbortRequests();
    m_disabled = true;
    m_queue.clear();
    m_sendTimer.stop();
    LOG_WARN() << "Disable AppMetrica tracker:" << reason;
}

// Safe to call after any step: it does nothing until a finish was requested, the queue is empty
// and no request is running.
void AppMetricaTracker::FinishIfReady()
{
    if (!m_finishRequested || m_hasFinished || !m_queue.isEmpty() || m_startupInFlight ||
        m_reportInFlight)
        return;
    // The state goes out before the signal, so an owner that quits on finished already has the
    // latest counters.
    NotifyState();
    LOG_DEBUG() << "AppMetrica tracker finished";
    EmitFinished();
}

void AppMetricaTracker::EmitFinished()
{
    // Set before the signal, so a slot that calls Finish again does not cause a second one.
    m_hasFinished = true;
    emit finished();
}

void AppMetricaTracker::AbortRequests()
{
    // An aborted report is never handled: its events stay queued and the event counters
    // were never advanced for it.
    for (QPointer<QNetworkReply> *reply : { &m_startupReply, &m_reportReply }) {
        if (QNetworkReply *pending = reply->data()) {
            // abort() emits finished at once; without disconnecting first, the reply handler would
            // run in the middle of this method and treat the abort as a service failure.
            disconnect(pending, nullptr, this, nullptr);
            pending->abort();
            pending->deleteLater();
        }
        *reply = nullptr;
    }
    m_startupInFlight = false;
    m_reportInFlight = false;
}

bool AppMetricaTracker::HasStartupData() const
{
    return !m_state.deviceId.isEmpty() && !m_state.reportHost.isEmpty();
}

bool AppMetricaTracker::IsConfigured() const
{
    return m_manager && !m_config.apiKey.isEmpty() && !m_config.appId.isEmpty() &&
        !m_state.uuid.isEmpty() && !m_config.startupHost.isEmpty() &&
        !m_config.reportPublicKey.isEmpty();
}

EnvironmentInfo AppMetricaTracker::CollectEnvironmentInfo() const
{
    return CompleteEnvironment(m_environment);
}

void AppMetricaTracker::NotifyState()
{
    if (m_callback)
        m_callback(m_state);
}

void AppMetricaTracker::PrepareRequest(QNetworkRequest &request) const
{
    request.setRawHeader("Accept", "application/json");
    request.setHeader(
        QNetworkRequest::UserAgentHeader, UserAgent(m_config, CollectEnvironmentInfo()));
    // A transfer stalled for 5000 ms is aborted by Qt and reaches the reply handler as an ordinary
    // error.
    request.setTransferTimeout(kTransferTimeoutMs);
    QSslConfiguration tls = request.sslConfiguration();
    common::http::TlsTrust::Apply(tls, {});
    request.setSslConfiguration(tls);
}

// Only logs: as ignoreSslErrors is not called, Qt ends the reply with an error and the usual
// failure path takes over.
void AppMetricaTracker::RefuseSslErrors(const QList<QSslError> &errors)
{
    // The service is reached over verified TLS only: the request fails and is retried later.
    LOG_WARN() << "AppMetrica SSL errors, request refused: " << errors.size() << " ("
               << (errors.isEmpty() ? QString() : errors.first().errorString()) << ")";
}

// --- start-up exchange ---------------------------------------------------------------------

void AppMetricaTracker::StartStartupRequest()
{
    m_startupInFlight = true;
    QNetworkRequest request(BuildStartupUrl(m_config, m_state, CollectEnvironmentInfo()));
    PrepareRequest(request);
    // Setting this header by hand turns off Qt's own decompression, so the body arrives as sent
    // and ApplyStartupBody has to look at Content-Encoding.
    request.setRawHeader("Accept-Encoding", "encrypted");
    QNetworkReply *reply = m_manager->get(request);
    m_startupReply = reply;
    connect(reply, &QNetworkReply::sslErrors, this, &AppMetricaTracker::RefuseSslErrors);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { HandleStartupReply(reply); });
}

void AppMetricaTracker::HandleStartupReply(QNetworkReply *reply)
{
    // Cleared before anything else, because FinishIfReady and SendPending hold back while it is
    // set.
    m_startupInFlight = false;
    const ReplyOutcome outcome(reply);
    const QByteArray contentEncoding = reply->rawHeader("Content-Encoding");
    if (m_startupReply == reply)
        m_startupReply = nullptr;
    reply->deleteLater();

    if (outcome.succeeded()) {
        ApplyStartupBody(outcome.body, contentEncoding);
        return;
    }
    LOG_WARN() << "AppMetrica startup failed" << outcome.status << outcome.error
               << outcome.body.left(256);
    if (outcome.permanent()) {
        ContinueWithoutStartup(
            QStringLiteral("startup permanent failure status=%1").arg(outcome.status));
    } else if (HasStartupData()) {
        // A temporary failure does not hold up events when earlier data exists. startupUpdatedAt
        // stays old, so the exchange is tried again before the next report.
        StartReportRequest();
    } else {
        BackOff();
        FinishIfReady();
    }
}

void AppMetricaTracker::ApplyStartupBody(const QByteArray &body, const QByteArray &contentEncoding)
{
    QByteArray plain = body;
    QString error;
    // A body not marked as encrypted is parsed as it came.
    if (contentEncoding == "encrypted" &&
        !DecryptStartupBody(body, m_config.startupKey, plain, error)) {
        LOG_WARN() << "AppMetrica startup decrypt failed" << error;
        ContinueWithoutStartup(QStringLiteral("startup decrypt failed"));
        return;
    }
    StartupAnswer answer;
    switch (StartupAnswer::Parse(plain, answer, error)) {
    case StartupAnswer::Outcome::NotJson:
        LOG_WARN() << "AppMetrica startup JSON parse failed" << error << plain.left(500);
        ContinueWithoutStartup(QStringLiteral("startup JSON parse failed"));
        return;
    case StartupAnswer::Outcome::Incomplete:
        LOG_WARN() << "AppMetrica startup parse failed" << plain.left(500);
        ContinueWithoutStartup(QStringLiteral("startup response has no device id or report host"));
        return;
    case StartupAnswer::Outcome::Complete:
        break;
    }
    // Written only after a complete answer, so a bad one leaves the earlier device id and host
    // usable.
    m_state.deviceId = answer.deviceId;
    m_state.reportHost = answer.reportHost;
    m_state.startupUpdatedAt = NowSecs();
    NotifyState();
    StartReportRequest();
}

void AppMetricaTracker::ContinueWithoutStartup(const QString &disableReason)
{
    if (HasStartupData()) {
        StartReportRequest();
        return;
    }
    Disable(disableReason);
    FinishIfReady();
}

// --- reports ---------------------------------------------------------------------------------

void AppMetricaTracker::StartReportRequest()
{
    // Copies up to 50 events and leaves them in the queue until the service accepts the report.
    const QList<QueuedEvent> batch = m_queue.mid(0, kReportLimit);
    const EnvironmentInfo environment = CollectEnvironmentInfo();
    // The numbering advances here but is kept only when the service accepts the report, so
    // a failed or aborted one leaves it as it was.
    EventNumbering advanced { m_state.globalEventNumber, m_numberInSession, m_sessionEventsSent };
    QByteArray serialized;
    QString error;
    if (!ReportBuilder::BuildReportMessage(batch,
            { m_config, m_state, environment, m_sessionStartSecs }, advanced, serialized, error)) {
        FailReport(QStringLiteral("AppMetrica report build failed"), error,
            QStringLiteral("report build failed"));
        return;
    }
    QByteArray body;
    if (!m_encryptor->EncryptReport(serialized, body, error)) {
        FailReport(QStringLiteral("AppMetrica report encryption failed"), error,
            QStringLiteral("report encryption failed"));
        return;
    }

    // The first id is the time in seconds times 100, for example 1700000000 gives 170000000000;
    // later ones add 1. It must be set before the URL is built from m_state, and a failed attempt
    // uses up its id too.
    m_state.requestId = m_state.requestId > 0 ? m_state.requestId + 1 : NowSecs() * 100;
    QNetworkRequest request(BuildReportUrl(m_config, m_state, environment));
    PrepareRequest(request);
    request.setRawHeader("Content-Type", "application/octet-stream");
    request.setRawHeader("Send-Timestamp", QByteArray::number(NowSecs()));
    request.setRawHeader("Send-Timezone", QByteArray::number(m_config.timeZoneOffset));

    m_reportInFlight = true;
    QNetworkReply *reply = m_manager->post(request, body);
    m_reportReply = reply;
    const int count = int(batch.size());
    // 0 is also the number of the very first event, so for an empty batch HandleReportReply checks
    // count before comparing.
    const quint64 lastSequence = batch.isEmpty() ? 0 : batch.last().sequence;
    connect(reply, &QNetworkReply::sslErrors, this, &AppMetricaTracker::RefuseSslErrors);
    // The advanced numbering is captured by value and waits with the reply; if the reply is
    // aborted, it is simply dropped.
    connect(reply, &QNetworkReply::finished, this, [this, reply, count, lastSequence, advanced] {
        HandleReportReply(reply, count, lastSequence, advanced);
    });
}

// Handles failures before anything was posted; unlike a temporary network failure, these disable
// the tracker.
void AppMetricaTracker::FailReport(
    const QString &logText, const QString &error, const QString &reason)
{
    LOG_WARN() << logText << error;
    Disable(reason);
    FinishIfReady();
}

void AppMetricaTracker::HandleReportReply(
    QNetworkReply *reply, int count, quint64 lastSequence, const EventNumbering &advanced)
{
    m_reportInFlight = false;
    const ReplyOutcome outcome(reply);
    if (m_reportReply == reply)
        m_reportReply = nullptr;
    reply->deleteLater();

    if (outcome.succeeded()) {
        // Only what this report carried leaves the queue: overflow may have dropped some of
        // it from the front already.
        if (count > 0) {
            // If a report carried events 0 to 49 and overflow dropped 0 to 9 meanwhile, this
            // removes 10 to 49. Removing 50 by count would also lose ten events that were never
            // sent.
            while (!m_queue.isEmpty() && m_queue.first().sequence <= lastSequence)
                m_queue.removeFirst();
        }
        // The numbering is taken over together with removing the events, so the next report
        // continues right after this one.
        m_state.globalEventNumber = advanced.globalEventNumber;
        m_numberInSession = advanced.numberInSession;
        m_sessionEventsSent = advanced.sessionEventsSent;
        if (m_failedAttempts > 0) {
            m_failedAttempts = 0;
            ApplySendInterval();
        }
        NotifyState();
        LOG_DEBUG() << "AppMetrica report sent events=" << count;
        // Goes on without waiting for the timer: 120 queued events leave as 50, 50 and 20. With
        // nothing left, this call stops the timer and completes a requested finish.
        SendPending();
        return;
    }
    LOG_WARN() << "AppMetrica report failed" << outcome.status << outcome.error
               << outcome.body.left(256);
    if (outcome.permanent())
        Disable(QStringLiteral("report permanent failure status=%1").arg(outcome.status));
    else
        BackOff();
    // Finishing (the program quits), a service that cannot be reached at all will not be
    // reached before the time limit either: waiting it out would only hold the quit. What
    // the report carried stays queued.
    if (m_finishRequested && !m_hasFinished && outcome.status == 0) {
        // FinishIfReady would not do here, as it waits for an empty queue.
        NotifyState();
        EmitFinished();
        return;
    }
    // After Disable the queue is empty and a requested finish completes here; after BackOff,
    // remaining events keep it waiting for the next attempt or the time limit.
    FinishIfReady();
}

} // namespace ks::tracker::appmetrica
