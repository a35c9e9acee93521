/*
 * Packs crash dumps into envelopes and posts them one after another. CrashEnvelope holds the
 * stateless part: checking the DSN, deriving the address and header from it, and laying out the
 * bytes. CrashEnvelopeSender runs the queue: SendPending fills it, SendNext posts one dump, and
 * OnReplyFinished settles that dump and calls SendNext again until Finish reports the counts. The
 * pending reply marks a run in progress, so at most one post is started at a time by this chain.
 */
#include "ksdiagnost/crashenvelope.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QUuid>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>

#include "common/http/tlstrust.h"
#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksdiagnost.envelope");

namespace ks::diagnost {

namespace {

// Larger files are no dump of ours; they stay for the pruning.
constexpr qint64 kEnvelopeDumpMaxBytes = 64 * 1024 * 1024;
// Limits the time in which no bytes move, not the length of the whole upload.
constexpr int kEnvelopeTimeoutMs = 60000;

QByteArray EnvelopeLine(const QJsonObject &object)
{
    // Compact JSON escapes line breaks inside strings, so the only real one is the terminator
    // added here.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QUrl CrashEnvelope::UsableDsn(const QString &dsn)
{
    const QUrl url(dsn, QUrl::StrictMode);
    // The project is what follows the last slash: "/sub/42" gives "42". A path that ends in a
    // slash gives an empty project and is refused below.
    const QString project = url.path().section(QLatin1Char('/'), -1);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        url.userName().isEmpty() || project.isEmpty())
        return {};
    return url;
}

QUrl CrashEnvelope::EnvelopeUrl(const QUrl &dsn)
{
    if (dsn.isEmpty())
        return {};
    const QString path = dsn.path();
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    QUrl url;
    url.setScheme(dsn.scheme());
    url.setHost(dsn.host());
    // A DSN without a port yields -1, which leaves the port unset here too.
    url.setPort(dsn.port());
    QString prefix = path.left(slash);
    // Avoids a double slash before "api": "/42" becomes "/api/42/envelope/" and "/sub/42" becomes
    // "/sub/api/42/envelope/".
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(QStringLiteral("%1/api/%2/envelope/").arg(prefix, path.mid(slash + 1)));
    return url;
}

QByteArray CrashEnvelope::AuthHeader(const QUrl &dsn)
{
    return QStringLiteral("Sentry sentry_version=7, sentry_client=kavro-solvek/1.0, sentry_key=%1")
        .arg(dsn.userName())
        .toUtf8();
}

QByteArray CrashEnvelope::Build(
    const QJsonObject &scope, const QByteArray &minidump, const QString &eventId, const QUrl &dsn)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    QJsonObject event { { QStringLiteral("event_id"), eventId },
        { QStringLiteral("timestamp"), now }, { QStringLiteral("level"), QStringLiteral("fatal") },
        { QStringLiteral("platform"), QStringLiteral("native") } };
    // Only these keys enter the event; others in the scope file, such as "dsn", are left out.
    for (const char *key : { "release", "environment", "user", "tags", "contexts" })
        if (scope.contains(QLatin1String(key)))
            event.insert(QLatin1String(key), scope.value(QLatin1String(key)));
    const QByteArray eventJson = QJsonDocument(event).toJson(QJsonDocument::Compact);
    QByteArray envelope = EnvelopeLine({ { QStringLiteral("event_id"), eventId },
        { QStringLiteral("dsn"), dsn.toString() }, { QStringLiteral("sent_at"), now } });
    // The length covers the payload without its closing line break, so a payload may itself
    // contain line breaks, as a binary dump can.
    envelope += EnvelopeLine({ { QStringLiteral("type"), QStringLiteral("event") },
        { QStringLiteral("length"), eventJson.size() } });
    envelope += eventJson + '\n';
    // With no dump bytes the event goes out alone.
    if (!minidump.isEmpty()) {
        envelope += EnvelopeLine({ { QStringLiteral("type"), QStringLiteral("attachment") },
            { QStringLiteral("length"), minidump.size() },
            { QStringLiteral("filename"), QStringLiteral("minidump.dmp") },
            { QStringLiteral("attachment_type"), QStringLiteral("event.minidump") } });
        envelope += minidump + '\n';
    }
    return envelope;
}

QString CrashEnvelope::ScopeFile(const QString &databasePath)
{
    return QDir(databasePath).filePath(QStringLiteral("scope.json"));
}

QString CrashEnvelope::DumpFolder(const QString &databasePath)
{
    return QDir(databasePath).filePath(QStringLiteral("reports"));
}

CrashEnvelopeSender::CrashEnvelopeSender(
    QNetworkAccessManager *manager, const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_databasePath(databasePath)
{
}

CrashEnvelopeSender::~CrashEnvelopeSender()
{
    if (m_reply) {
        // Must precede abort(), which emits finished at once and would otherwise run
        // OnReplyFinished on an object being destroyed. The dump in flight stays on disk.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void CrashEnvelopeSender::SendPending()
{
    if (m_reply) {
        // Remembered for Finish, since resetting the counters and the queue now would disturb the
        // run in progress.
        m_again = true;
        return;
    }
    m_again = false;
    m_sent = m_failed = 0;
    const QDir dumps(CrashEnvelope::DumpFolder(m_databasePath));
    m_queue.clear();
    // Sorted by name; dump names begin with the seconds, so older crashes go first.
    for (const QString &name :
        dumps.entryList({ QStringLiteral("*.dmp") }, QDir::Files, QDir::Name)) {
        const QString path = dumps.filePath(name);
        if (!m_tried.contains(path))
            m_queue.append(path);
    }
    if (m_queue.isEmpty()) {
        // An empty run still emits finished, with both counts 0.
        Finish();
        return;
    }
    QFile scopeFile(CrashEnvelope::ScopeFile(m_databasePath));
    // Read anew for each run. A missing or malformed file gives an empty scope, hence no DSN, and
    // the run ends below.
    m_scope = scopeFile.open(QIODevice::ReadOnly)
        ? QJsonDocument::fromJson(scopeFile.read(kEnvelopeDumpMaxBytes)).object()
        : QJsonObject();
    m_dsn = CrashEnvelope::UsableDsn(m_scope.value(QStringLiteral("dsn")).toString());
    if (m_dsn.isEmpty() || !m_manager) {
        LOG_WARN() << "Crash dumps kept: no https crash-report address in " << scopeFile.fileName();
        // These dumps are counted as failed but not entered in m_tried, so a later call can still
        // send them once the scope file is usable.
        m_failed = int(m_queue.size());
        m_queue.clear();
        Finish();
        return;
    }
    SendNext();
}

void CrashEnvelopeSender::SendNext()
{
    // Loops only past dumps that cannot be read; after a post it returns, and the reply's finished
    // signal resumes the queue.
    while (!m_queue.isEmpty()) {
        m_current = m_queue.takeFirst();
        // Entered before the file is opened, so an unreadable or oversized dump is not tried again
        // by this sender either.
        m_tried.insert(m_current);
        QFile dump(m_current);
        if (dump.size() > kEnvelopeDumpMaxBytes || !dump.open(QIODevice::ReadOnly)) {
            LOG_ERROR() << "Crash dump not sent: " << m_current;
            ++m_failed;
            continue;
        }
        // Id128 gives 32 hex digits without braces or dashes.
        m_currentEventId = QUuid::createUuid().toString(QUuid::Id128);
        QNetworkRequest request(CrashEnvelope::EnvelopeUrl(m_dsn));
        request.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArray("application/x-sentry-envelope"));
        request.setRawHeader("X-Sentry-Auth", CrashEnvelope::AuthHeader(m_dsn));
        request.setTransferTimeout(kEnvelopeTimeoutMs);
        QSslConfiguration tls = request.sslConfiguration();
        common::http::TlsTrust::Apply(tls, {});
        request.setSslConfiguration(tls);
        LOG_INFO() << "Sending crash dump " << m_current << " as event " << m_currentEventId;
        m_reply = m_manager->post(
            request, CrashEnvelope::Build(m_scope, dump.readAll(), m_currentEventId, m_dsn));
        connect(m_reply, &QNetworkReply::finished, this, &CrashEnvelopeSender::OnReplyFinished);
        return;
    }
    Finish();
}

void CrashEnvelopeSender::OnReplyFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared first, so that IsSending() is already false when the last dump leads to Finish.
    m_reply = nullptr;
    // The reply is still emitting its signal, so it is deleted from the event loop and stays
    // readable below.
    reply->deleteLater();
    // Without an HTTP answer the attribute is missing and reads as 0, which counts as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        ++m_sent;
        // If removal fails, m_tried keeps this sender from posting the dump twice, but a new
        // sender will find it again.
        if (!QFile::remove(m_current))
            LOG_ERROR() << "Sent crash dump not removed: " << m_current;
        emit sent(m_currentEventId);
    } else {
        ++m_failed;
        LOG_ERROR() << "Crash dump " << m_current << " not taken (" << status
                    << "): " << reply->errorString();
    }
    SendNext();
}

void CrashEnvelopeSender::Finish()
{
    emit finished(m_sent, m_failed);
    // SendPending clears the flag before it looks, so one request during a run causes one further
    // run.
    if (m_again)
        SendPending();
}

} // namespace ks::diagnost
