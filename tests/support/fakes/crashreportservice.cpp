/*
 * Stands in for a crash-report endpoint: the constructor sets one handler that checks a request,
 * has Parse() split its body and stores the resulting envelope. Checks run in a fixed order,
 * refusal, then key, then format, and only an envelope that passes all three is kept.
 */
#include "support/fakes/crashreportservice.h"

#include <QtCore/QJsonDocument>

namespace kstest::fakes {

CrashReportService::CrashReportService(
    HttpServer &server, const QString &project, const QString &key)
    : m_server(server)
    , m_project(project)
    , m_key(key)
{
    // The handler holds a pointer to this object, which has to live as long as the server may call
    // it.
    m_server.setHandler(Path(), [this](const HttpServer::Request &request) {
        // Refusal comes before the key check, so even a badly signed request gets the set status.
        if (m_refuse != 0)
            return HttpServer::Response(m_refuse, "refused");
        const QByteArray expected = "sentry_key=" + m_key.toUtf8();
        Envelope envelope;
        envelope.auth = request.header("X-Sentry-Auth");
        envelope.contentType = request.header("Content-Type");
        if (request.method != "POST" || !envelope.auth.contains(expected))
            return HttpServer::Response(401, "unauthorized");
        if (!Parse(request.body, envelope))
            return HttpServer::Response(400, "bad envelope");
        m_envelopes.append(envelope);
        const QJsonObject answer { { QStringLiteral("id"),
            envelope.header.value(QStringLiteral("event_id")) } };
        return HttpServer::Response::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
}

// The key goes in as the user name and the project as the path: project "5" gives "/5" here and
// "/api/5/envelope/" in Path().
QUrl CrashReportService::Dsn() const
{
    QUrl dsn = m_server.url(QLatin1Char('/') + m_project);
    dsn.setUserName(m_key);
    return dsn;
}

QString CrashReportService::Path() const
{
    return QStringLiteral("/api/%1/envelope/").arg(m_project);
}

bool CrashReportService::Parse(const QByteArray &body, Envelope &envelope)
{
    qsizetype at = body.indexOf('\n');
    if (at < 0)
        return false;
    // An unreadable header becomes an empty object and does not fail the parse.
    envelope.header = QJsonDocument::fromJson(body.left(at)).object();
    ++at;
    bool hasEvent = false;
    while (at < body.size()) {
        const qsizetype end = body.indexOf('\n', at);
        if (end < 0)
            return false;
        const QJsonObject item = QJsonDocument::fromJson(body.mid(at, end - at)).object();
        const qsizetype length = item.value(QStringLiteral("length")).toInteger(-1);
        if (item.isEmpty() || length < 0 || end + 1 + length > body.size())
            return false;
        // Payloads are cut by length, not at line ends, because a minidump may contain newline
        // bytes. With a header line of "{}" and the item line {"type":"event","length":7}, the
        // item starts at 3, its newline is at 30, the payload covers 31 to 37 and the next
        // position is 38.
        const QByteArray payload = body.mid(end + 1, length);
        const QString type = item.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("event")) {
            envelope.event = QJsonDocument::fromJson(payload).object();
            hasEvent = !envelope.event.isEmpty();
        } else if (item.value(QStringLiteral("attachment_type")).toString() ==
            QLatin1String("event.minidump")) {
            envelope.minidump = payload;
        }
        at = end + 1 + length;
        // The newline after a payload is optional and not counted in its length.
        if (at < body.size() && body.at(at) == '\n')
            ++at;
    }
    return hasEvent;
}

} // namespace kstest::fakes
