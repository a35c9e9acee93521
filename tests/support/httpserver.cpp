#include "support/httpserver.h"

#include "support/httpcertificates.h"
#include "support/httprawreply.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <zlib.h>

#include <optional>

namespace kstest {

namespace {

/// What goes on the wire for one answer.
struct Wire
{
    int status;
    HttpHeaders headers;
    QByteArray body;
};

QByteArray gzip(const QByteArray &data)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        qFatal("HttpServer: deflateInit2 failed");
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        qFatal("HttpServer: deflate failed");
    return out;
}

/// Narrows the body to a single "bytes=first-last" range (206), or answers 416 when the range
/// lies outside it. A malformed range is ignored, as servers do.
void applyRange(Wire &wire, const QByteArray &range)
{
    const qint64 size = wire.body.size();
    wire.headers.append(HttpHeaders::value_type("Accept-Ranges", "bytes"));
    static const QRegularExpression form(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(range.trimmed()));
    if (range.isEmpty() || !match.hasMatch() ||
        (match.capturedLength(1) == 0 && match.capturedLength(2) == 0))
        return;

    qint64 first;
    qint64 last = size - 1;
    if (match.capturedLength(1) == 0) {
        // "bytes=-n": the last n bytes; "bytes=-0" selects nothing and so is unsatisfiable
        first = qMax<qint64>(0, size - match.captured(2).toLongLong());
    } else {
        first = match.captured(1).toLongLong();
        if (match.capturedLength(2) > 0)
            last = qMin(last, match.captured(2).toLongLong());
    }
    if (first >= size || first > last) {
        wire.status = 416;
        wire.body.clear();
        wire.headers.append(
            HttpHeaders::value_type("Content-Range", "bytes */" + QByteArray::number(size)));
        return;
    }
    wire.status = 206;
    wire.headers.append(HttpHeaders::value_type("Content-Range",
        QByteArrayLiteral("bytes ") + QByteArray::number(first) + '-' + QByteArray::number(last) +
            '/' + QByteArray::number(size)));
    wire.body = wire.body.mid(first, last - first + 1);
}

Wire prepare(const HttpServer::Response &response, const HttpServer::Request &request)
{
    Wire wire { response.status, response.headers, response.body };
    if (response.ranges)
        applyRange(wire, request.header("Range"));
    if (response.gzip) {
        wire.body = gzip(wire.body);
        wire.headers.append(HttpHeaders::value_type("Content-Encoding", "gzip"));
    }
    wire.headers.append(
        HttpHeaders::value_type("Content-Length", QByteArray::number(wire.body.size())));
    return wire;
}

const char *statusKey(int status)
{
    return QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(status);
}

/// "TooManyRequests" -> "Too Many Requests".
QByteArray reasonPhrase(int status)
{
    const QByteArray key = statusKey(status);
    if (key.isEmpty())
        return "Status";
    QByteArray phrase;
    for (int i = 0; i < key.size(); ++i) {
        if (i > 0 && QChar::isUpper(uchar(key[i])) && QChar::isLower(uchar(key[i - 1])))
            phrase += ' ';
        phrase += key[i];
    }
    return phrase;
}

QByteArray head(const Wire &wire)
{
    QByteArray text =
        "HTTP/1.1 " + QByteArray::number(wire.status) + ' ' + reasonPhrase(wire.status) + "\r\n";
    for (const auto &header : wire.headers)
        text += header.first + ": " + header.second + "\r\n";
    return text + "\r\n";
}

/// The quoted value of `key` in a header such as Content-Disposition, if present.
std::optional<QByteArray> quotedParameter(const QByteArray &header, const QByteArray &key)
{
    const QByteArray marker = key + "=\"";
    for (qsizetype at = header.indexOf(marker); at >= 0; at = header.indexOf(marker, at + 1)) {
        if (at > 0 && header[at - 1] != ' ' && header[at - 1] != ';')
            continue; // "name" inside "filename"
        const qsizetype start = at + marker.size();
        const qsizetype end = header.indexOf('"', start);
        if (end >= 0)
            return header.mid(start, end - start);
    }
    return std::nullopt;
}

QByteArray findHeader(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

} // namespace

// --- Response ---------------------------------------------------------------------------------

HttpServer::Response::Response(int status, const QByteArray &body)
    : status(status)
    , body(body)
{
}

HttpServer::Response HttpServer::Response::json(const QByteArray &json, int status)
{
    return Response(status, json).header("Content-Type", "application/json");
}

HttpServer::Response HttpServer::Response::drop()
{
    Response response;
    response.action = Action::Drop;
    return response;
}

HttpServer::Response HttpServer::Response::stall()
{
    Response response;
    response.action = Action::Stall;
    return response;
}

HttpServer::Response HttpServer::Response::resource(const QByteArray &content)
{
    Response response(200, content);
    response.ranges = true;
    return response.header("Content-Type", "application/octet-stream");
}

HttpServer::Response &HttpServer::Response::header(const QByteArray &name, const QByteArray &value)
{
    headers.append(HttpHeaders::value_type(name, value));
    return *this;
}

HttpServer::Response &HttpServer::Response::gzipped()
{
    gzip = true;
    return *this;
}

HttpServer::Response &HttpServer::Response::delayed(int milliseconds)
{
    delayMs = milliseconds;
    return *this;
}

HttpServer::Response &HttpServer::Response::truncated(qint64 bodyBytes)
{
    truncateAfter = bodyBytes;
    return *this;
}

HttpServer::Response &HttpServer::Response::trickled(int bytes, int intervalMs)
{
    chunkSize = bytes;
    chunkIntervalMs = intervalMs;
    return *this;
}

// --- Request ----------------------------------------------------------------------------------

QString HttpServer::Request::path() const
{
    return target.section(QLatin1Char('?'), 0, 0);
}

QString HttpServer::Request::query() const
{
    const qsizetype mark = target.indexOf(QLatin1Char('?'));
    return mark < 0 ? QString() : target.mid(mark + 1);
}

QByteArray HttpServer::Request::header(const QByteArray &name) const
{
    return findHeader(headers, name);
}

bool HttpServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray HttpServer::Request::FormPart::header(const QByteArray &name) const
{
    return findHeader(headers, name);
}

QList<HttpServer::Request::FormPart> HttpServer::Request::formParts() const
{
    const QByteArray type = header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9).split(';').first().trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "\r\n--" + boundary;

    // A leading CRLF lets the first delimiter be found like the others.
    const QByteArray data = "\r\n" + body;
    QList<FormPart> parts;
    qsizetype pos = data.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (data.mid(pos, 2) == "--" || data.mid(pos, 2) != "\r\n")
            break; // closing delimiter, or malformed
        pos += 2;
        const qsizetype next = data.indexOf(delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = data.mid(pos, next - pos);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray &line : chunk.left(split < 0 ? 0 : split).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.append(HttpHeaders::value_type(
                    line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
        }
        part.body = split < 0 ? QByteArray() : chunk.mid(split + 4);
        const QByteArray disposition = part.header("Content-Disposition");
        part.name = quotedParameter(disposition, "name").value_or(QByteArray());
        const std::optional<QByteArray> fileName = quotedParameter(disposition, "filename");
        part.hasFileName = fileName.has_value();
        part.fileName = fileName.value_or(QByteArray());
        parts.append(part);
        pos = next;
    }
    return parts;
}

// --- Server -----------------------------------------------------------------------------------

class HttpServer::Backend : public QAbstractHttpServer
{
public:
    explicit Backend(HttpServer *owner)
        : m_owner(owner)
    {
    }
    using QAbstractHttpServer::makeResponder;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        m_owner->handle(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override
    {
        socket->disconnectFromHost();
    }

private:
    HttpServer *m_owner;
};

HttpServer::HttpServer(Tls tls, quint16 port, QObject *parent)
    : QObject(parent)
    , m_backend(std::make_unique<Backend>(this))
    , m_tls(tls)
{
    if (tls != Tls::None) {
        const HttpCertificates &certificates = HttpCertificates::instance();
        const HttpCertificates::Identity &identity =
            tls == Tls::Trusted ? certificates.signedServer() : certificates.selfSignedServer();
        m_backend->sslSetup(identity.certificate, identity.key);
    }
    m_port = m_backend->listen(QHostAddress::LocalHost, port);
}

HttpServer::HttpServer(
    const QSslCertificate &certificate, const QSslKey &key, quint16 port, QObject *parent)
    : QObject(parent)
    , m_backend(std::make_unique<Backend>(this))
    , m_tls(Tls::Trusted)
{
    m_backend->sslSetup(certificate, key);
    m_port = m_backend->listen(QHostAddress::LocalHost, port);
}

HttpServer::~HttpServer() = default;

QUrl HttpServer::url(const QString &pathAndQuery) const
{
    const QString scheme = m_tls == Tls::None ? QStringLiteral("http") : QStringLiteral("https");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(pathAndQuery));
}

QSslCertificate HttpServer::authority()
{
    return HttpCertificates::instance().authority();
}

quint16 HttpServer::unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void HttpServer::setResponse(const QString &path, const Response &response)
{
    m_handlers.remove(path);
    m_scripts.insert(path, { response });
}

void HttpServer::setResponses(const QString &path, const QList<Response> &responses)
{
    m_handlers.remove(path);
    m_scripts.insert(path, responses);
}

void HttpServer::setHandler(const QString &path, Handler handler)
{
    m_scripts.remove(path);
    m_handlers.insert(path, std::move(handler));
}

void HttpServer::setPrefixHandler(const QString &prefix, Handler handler)
{
    m_prefixHandlers.append({ prefix, std::move(handler) });
}

QList<HttpServer::Request> HttpServer::requests(const QString &path) const
{
    QList<Request> found;
    for (const Request &request : m_requests)
        if (request.path() == path)
            found.append(request);
    return found;
}

HttpServer::Response HttpServer::nextResponse(const Request &request)
{
    const QString path = request.path();
    const auto handler = m_handlers.constFind(path);
    if (handler != m_handlers.constEnd())
        return (*handler)(request);
    const auto script = m_scripts.find(path);
    if (script == m_scripts.end() || script->isEmpty()) {
        for (const auto &[prefix, below] : std::as_const(m_prefixHandlers)) {
            if (path.startsWith(prefix))
                return below(request);
        }
        return Response(404, "not found");
    }
    return script->size() > 1 ? script->takeFirst() : script->first();
}

void HttpServer::handle(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrl url = request.url();
    Request record;
    record.method = QByteArray(
        QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method())))
                        .toUpper();
    record.target = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        record.target += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    record.headers = request.headers();
    record.body = request.body();
    m_requests.append(record);

    const Response response = nextResponse(record);
    switch (response.action) {
    case Response::Action::Drop:
        socket->disconnectFromHost();
        break;
    case Response::Action::Stall:
        break; // the connection stays open until the client gives up
    case Response::Action::Answer: {
        const Wire wire = prepare(response, record);
        const bool paced =
            response.delayMs > 0 || response.truncateAfter >= 0 || response.chunkSize > 0;
        if (paced || !statusKey(wire.status)) {
            HttpRawReply::start(socket, head(wire), wire.body,
                { response.delayMs, response.truncateAfter, response.chunkSize,
                    response.chunkIntervalMs });
        } else {
            QHttpServerResponder responder = Backend::makeResponder(request, socket);
            responder.writeStatusLine(QHttpServerResponder::StatusCode(wire.status));
            for (const auto &header : wire.headers)
                responder.writeHeader(header.first, header.second);
            responder.writeBody(wire.body);
        }
        break;
    }
    }
    emit requestReceived(record);
}

} // namespace kstest
