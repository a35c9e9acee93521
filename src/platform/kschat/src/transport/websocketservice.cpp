#include "kschat/websocketservice.h"

#include "logging.h"
#include "transport/framelink.h"
#include "transport/frames.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtNetwork/QSslConfiguration>

#include <limits>
#include <map>

namespace ks::chat {

namespace {

const qint64 kMaxFrameBytes = 16 * 1024 * 1024;
// Pushes of a busy stream come to this thread together, at most this often; the first after
// a quiet time and every answer come at once. Well under the time the chats hold a burst of
// messages before showing it, so that they show no later for it.
constexpr int kGatherMs = 100;

} // namespace

struct WebSocketService::Private
{
    struct Pending
    {
        QString id;
        QString token;
        QString method;
        QJsonObject params;
        QPointer<QObject> context;
        ReplyHandler handler;
        qint64 deadlineMs = 0; // on `clock`
    };

    WebSocketService *q;
    QUrl url;
    Options options;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> extraCas;
    // Frames are read and parsed on a thread of their own; a link is one connection there.
    QThread ioThread;
    FrameLink *link = nullptr;
    quint64 linkNumber = 0; // what a dropped link still had queued is ignored
    bool wanted = false; // Open was called and Close was not
    bool connected = false;
    int backoffMs = 0;
    QTimer retryTimer;
    QTimer connectTimer;
    QTimer stableTimer; // a connection up for as long starts the back-off over
    QTimer outageTimer; // down since the first drop with sign-ins; stopped once re-attached
    // One timer for the nearest deadline of the pending requests, stopped when none is left:
    // an answered request leaves nothing to wake the thread later.
    QTimer deadlineTimer;
    QElapsedTimer clock;
    QString prefix = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char(':');
    quint64 lastId = 0;
    std::map<quint64, Pending> pending; // in the order they were asked
    QHash<QString, QString> tokens; // signed in over this transport: token -> account
    QHash<QString, qint64> lastSeq; // account -> last push seen

    void Connect();
    void Drop(const QString &why);
    void OnConnected();
    void OnDisconnected(const QString &why);
    void OnFrame(const QJsonObject &frame);
    void OnReply(const QJsonObject &frame);
    void OnPush(const QJsonObject &frame);
    void Send(const QJsonObject &frame);
    void SendRequest(quint64 key, const Pending &request);
    void Answer(quint64 key, const ServiceReply &reply);
    void FailAll(int error, const QString &text);
    void GiveUpSignIns();
    void ArmDeadline();
    void TimeOutRequests();
};

WebSocketService::WebSocketService(const QUrl &url, QObject *parent)
    : Service(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->url = url;
    d->retryTimer.setSingleShot(true);
    d->connectTimer.setSingleShot(true);
    d->stableTimer.setSingleShot(true);
    d->outageTimer.setSingleShot(true);
    d->deadlineTimer.setSingleShot(true);
    d->deadlineTimer.setParent(this);
    d->deadlineTimer.setObjectName(QStringLiteral("requestDeadline"));
    d->clock.start();
    connect(&d->deadlineTimer, &QTimer::timeout, this, [this] { d->TimeOutRequests(); });
    connect(&d->outageTimer, &QTimer::timeout, this, [this] { d->GiveUpSignIns(); });
    connect(&d->retryTimer, &QTimer::timeout, this, [this] { d->Connect(); });
    connect(&d->connectTimer, &QTimer::timeout, this,
        [this] { d->Drop(QStringLiteral("connection timed out")); });
    connect(&d->stableTimer, &QTimer::timeout, this, [this] { d->backoffMs = 0; });
}

WebSocketService::~WebSocketService()
{
    d->wanted = false;
    d->pending.clear(); // nobody is answered from a destructor
    if (d->link)
        d->link->deleteLater(); // the thread deletes what is left as it ends
    d->link = nullptr;
    d->ioThread.quit();
    d->ioThread.wait();
}

void WebSocketService::SetOptions(const Options &options)
{
    d->options = options;
}

void WebSocketService::SetSslConfiguration(const QSslConfiguration &configuration)
{
    d->ssl = configuration;
}

void WebSocketService::SetExtraCaCertificates(const QList<QSslCertificate> &certificates)
{
    d->extraCas = certificates;
}

QUrl WebSocketService::GetUrl() const
{
    return d->url;
}

bool WebSocketService::IsConnected() const
{
    return d->connected;
}

void WebSocketService::Open()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &WebSocketService::Open, Qt::QueuedConnection);
        return;
    }
    if (d->wanted)
        return;
    d->wanted = true;
    d->backoffMs = 0;
    d->Connect();
}

void WebSocketService::Close()
{
    d->wanted = false;
    d->retryTimer.stop();
    d->Drop(QStringLiteral("closed"));
    d->outageTimer.stop(); // closed on purpose: the caller knows
    d->FailAll(ErrorUnavailable, QStringLiteral("chat service connection closed"));
}

void WebSocketService::Request(const QString &token, const QString &method,
    const QJsonObject &params, QObject *context, ReplyHandler handler)
{
    QPointer<QObject> guard(context);
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this, token, method, params, guard, handler, hadContext = context != nullptr] {
                if (!hadContext || guard)
                    Request(token, method, params, guard.data(), handler);
            },
            Qt::QueuedConnection);
        return;
    }
    const quint64 key = ++d->lastId;
    Private::Pending request { d->prefix + QString::number(key), token, method, params, guard,
        context ? std::move(handler) : ReplyHandler(),
        d->clock.elapsed() + d->options.requestTimeoutMs };
    d->pending.emplace(key, request);
    d->ArmDeadline();
    if (!d->wanted)
        Open();
    else if (d->connected)
        d->SendRequest(key, request);
}

void WebSocketService::Private::Connect()
{
    if (!wanted || link)
        return;
    if (!ioThread.isRunning()) {
        ioThread.setObjectName(QStringLiteral("chat frames"));
        ioThread.start();
    }
    // The link pings and notices a silent connection on its own thread: an idle healthy
    // connection never wakes this one.
    link = new FrameLink(kMaxFrameBytes, options.pingIntervalMs, kGatherMs);
    link->moveToThread(&ioThread);
    const quint64 number = ++linkNumber;
    const auto current = [this, number] { return link && linkNumber == number; };
    QObject::connect(link, &FrameLink::connected, q, [this, current] {
        if (current())
            OnConnected();
    });
    QObject::connect(link, &FrameLink::disconnected, q, [this, current](const QString &why) {
        if (current())
            OnDisconnected(why);
    });
    QObject::connect(
        link, &FrameLink::framesRead, q, [this, current](const QList<QJsonObject> &frames) {
            // A frame's handler may end the link, or the service itself.
            const QPointer<WebSocketService> alive(q);
            for (const QJsonObject &frame : frames) {
                if (!alive || !current())
                    return;
                OnFrame(frame);
            }
        });
    QObject::connect(link, &FrameLink::sslRefused, q, [this](const QStringList &texts) {
        // Never ignored: the connection ends and is retried.
        qCWarning(lcChatTransport) << "TLS refused:" << texts.join(QStringLiteral("; "));
        emit q->connectionError(QStringLiteral("TLS: ") + texts.join(QStringLiteral("; ")));
    });
    QObject::connect(link, &FrameLink::failed, q, [this, current](const QString &text) {
        if (current())
            emit q->connectionError(text);
    });
    QSslConfiguration configuration = ssl;
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCas.isEmpty())
        configuration.addCaCertificates(extraCas);
    connectTimer.start(options.connectTimeoutMs);
    QMetaObject::invokeMethod(
        link, [open = link, target = url, configuration] { open->Open(target, configuration); },
        Qt::QueuedConnection);
}

void WebSocketService::Private::Drop(const QString &why)
{
    connectTimer.stop();
    stableTimer.stop();
    if (!link)
        return;
    qCInfo(lcChatTransport) << "connection dropped:" << why;
    link->deleteLater(); // aborts on its own thread
    link = nullptr;
    const bool was = connected;
    connected = false;
    if (!tokens.isEmpty() && !outageTimer.isActive())
        outageTimer.start(options.outageMs);
    if (was)
        emit q->connectedChanged(false);
    if (wanted) {
        backoffMs =
            backoffMs == 0 ? options.minBackoffMs : qMin(backoffMs * 2, options.maxBackoffMs);
        // Some jitter, so that many clients do not come back at once.
        const int delay =
            backoffMs / 2 + int(QRandomGenerator::global()->bounded(backoffMs / 2 + 1));
        retryTimer.start(delay);
    }
}

void WebSocketService::Private::OnConnected()
{
    connectTimer.stop();
    connected = true;
    // Not yet: a service that completes the handshake and hangs up would be called again
    // at once, over and over.
    stableTimer.start(options.stableAfterMs);
    // The service learns which accounts this connection carries, and replays what it missed.
    for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) {
        Send(QJsonObject { { frames::kId, prefix + QStringLiteral("attach-") + it.key() },
            { frames::kToken, it.key() }, { frames::kMethod, frames::kAttach },
            { frames::kParams,
                QJsonObject { { QStringLiteral("since"), double(lastSeq.value(it.value())) } } } });
    }
    for (const auto &[key, request] : pending)
        SendRequest(key, request);
    emit q->connectedChanged(true);
}

void WebSocketService::Private::GiveUpSignIns()
{
    if (connected)
        return; // up again: the attach answers decide
    qCInfo(lcChatTransport) << "connection down for" << options.outageMs << "ms: sign-ins lost";
    const QList<QString> lost = tokens.keys();
    tokens.clear();
    for (const QString &token : lost)
        emit q->connectionLost(token, ErrorUnavailable, QStringLiteral("connection lost"));
    // Their requests would go out with the lost sign-in once the connection is back, ahead
    // of what the next sign-in sends again: answered now, after the loss was taken in.
    QMetaObject::invokeMethod(
        q,
        [this, lost] {
            std::vector<quint64> ended;
            for (const auto &[key, request] : pending) {
                if (lost.contains(request.token))
                    ended.push_back(key);
            }
            for (quint64 key : ended)
                Answer(
                    key, ServiceReply { ErrorUnavailable, QStringLiteral("connection lost"), {} });
        },
        Qt::QueuedConnection);
}

void WebSocketService::Private::OnDisconnected(const QString &why)
{
    Drop(why.isEmpty() ? QStringLiteral("closed by the service") : why);
}

void WebSocketService::Private::Send(const QJsonObject &frame)
{
    if (link && connected)
        QMetaObject::invokeMethod(
            link, [send = link, frame] { send->Send(frame); }, Qt::QueuedConnection);
}

void WebSocketService::Private::SendRequest(quint64 key, const Pending &request)
{
    Q_UNUSED(key)
    Send(QJsonObject { { frames::kId, request.id }, { frames::kToken, request.token },
        { frames::kMethod, request.method }, { frames::kParams, request.params } });
}

void WebSocketService::Private::OnFrame(const QJsonObject &frame)
{
    if (frame.contains(frames::kUpdate))
        return OnPush(frame);
    if (frame.contains(frames::kLost)) {
        const QString token = frame.value(frames::kLost).toString();
        if (tokens.remove(token) > 0)
            emit q->connectionLost(
                token, frame.value(frames::kError).toInt(), frame.value(frames::kText).toString());
        return;
    }
    if (frame.contains(frames::kId))
        return OnReply(frame);
    qCWarning(lcChatTransport) << "unreadable frame from the service";
}

void WebSocketService::Private::OnReply(const QJsonObject &frame)
{
    const QString id = frame.value(frames::kId).toString();
    const ServiceReply reply { frame.value(frames::kError).toInt(),
        frame.value(frames::kText).toString(), frame.value(frames::kData) };
    const QString attach = prefix + QStringLiteral("attach-");
    if (id.startsWith(attach)) {
        const QString token = id.mid(attach.size());
        if (reply.ok())
            outageTimer.stop();
        else if (reply.error != ErrorUnavailable && tokens.remove(token) > 0)
            emit q->connectionLost(token, reply.error, reply.text);
        return;
    }
    if (!id.startsWith(prefix))
        return;
    const quint64 key = id.mid(prefix.size()).toULongLong();
    const auto it = pending.find(key);
    if (it == pending.end())
        return; // answered already (a resend's second answer) or timed out
    if (reply.ok() && it->second.method == QLatin1String("login")) {
        const QJsonObject data = reply.data.toObject();
        const QString account = data.value(QStringLiteral("account")).toString();
        tokens.insert(data.value(QStringLiteral("token")).toString(), account);
        if (!lastSeq.contains(account))
            lastSeq.insert(account, qint64(frame.value(frames::kSeq).toDouble()));
    } else if (it->second.method == QLatin1String("logout")) {
        tokens.remove(it->second.token);
    }
    Answer(key, reply);
}

void WebSocketService::Private::OnPush(const QJsonObject &frame)
{
    const QString account = frame.value(frames::kAccount).toString();
    const qint64 seq = qint64(frame.value(frames::kSeq).toDouble());
    if (seq > 0 && seq <= lastSeq.value(account))
        return; // replayed twice after a reconnect
    lastSeq.insert(account, seq);
    emit q->pushed(account, frame.value(frames::kUpdate).toObject());
}

void WebSocketService::Private::ArmDeadline()
{
    if (pending.empty()) {
        deadlineTimer.stop();
        return;
    }
    qint64 nearest = pending.cbegin()->second.deadlineMs;
    for (const auto &entry : pending)
        nearest = qMin(nearest, entry.second.deadlineMs);
    const qint64 wait = qMax<qint64>(0, nearest - clock.elapsed());
    deadlineTimer.start(int(qMin<qint64>(wait, std::numeric_limits<int>::max())));
}

void WebSocketService::Private::TimeOutRequests()
{
    const qint64 now = clock.elapsed();
    std::vector<quint64> due;
    for (const auto &entry : pending) {
        if (entry.second.deadlineMs <= now)
            due.push_back(entry.first);
    }
    for (quint64 key : due)
        Answer(key, ServiceReply { ErrorTimeout, QStringLiteral("chat service timed out"), {} });
    ArmDeadline();
}

void WebSocketService::Private::Answer(quint64 key, const ServiceReply &reply)
{
    const auto it = pending.find(key);
    if (it == pending.end())
        return;
    const Pending request = std::move(it->second);
    pending.erase(it);
    ArmDeadline();
    QObject *context = request.context.data();
    if (!context || !request.handler)
        return;
    if (context->thread() == q->thread()) {
        request.handler(reply);
        return;
    }
    QMetaObject::invokeMethod(
        context,
        [guard = request.context, handler = request.handler, reply] {
            if (guard)
                handler(reply);
        },
        Qt::QueuedConnection);
}

void WebSocketService::Private::FailAll(int error, const QString &text)
{
    std::vector<quint64> keys;
    for (const auto &entry : pending)
        keys.push_back(entry.first);
    for (quint64 key : keys)
        Answer(key, ServiceReply { error, text, {} });
}

} // namespace ks::chat
