#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

#include <functional>
#include <memory>

class QHttpServerRequest;
class QTcpSocket;

namespace kstest {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/// A local HTTP or HTTPS server on 127.0.0.1 (random port) whose answers are scripted per path,
/// and which records every request it receives.
///
///     kstest::HttpServer server;
///     server.setResponse("/items", HttpServer::Response(200, "[]"));
///     server.setResponses("/flaky", { HttpServer::Response::drop(), HttpServer::Response(200) });
///     ... send to server.url("/items?page=2") ...
///     QCOMPARE(server.requests("/items").size(), 1);
///
/// Paths without a script answer 404. Everything runs on the thread that made the server, so
/// a test must spin the event loop (QTRY_*, QSignalSpy::wait) while a client talks to it.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    /// One scripted answer.
    struct Response
    {
        enum class Action {
            Answer,
            Drop, // close the connection once the request is read, without an answer
            Stall, // read the request and never answer
        };

        Response(int status = 200, const QByteArray &body = {});
        static Response json(const QByteArray &json, int status = 200);
        static Response drop();
        static Response stall();
        /// 200 with the content; a "Range: bytes=..." request gets 206 or 416.
        static Response resource(const QByteArray &content);

        Response &header(const QByteArray &name, const QByteArray &value);
        /// Sends the body gzip-compressed with "Content-Encoding: gzip".
        Response &gzipped();
        Response &delayed(int milliseconds);
        /// Announces the whole body but closes the connection after this many body bytes.
        Response &truncated(qint64 bodyBytes);
        /// Sends the body in pieces of `bytes`, one every `intervalMs`.
        Response &trickled(int bytes, int intervalMs);

        int status;
        HttpHeaders headers;
        QByteArray body;
        Action action = Action::Answer;
        bool gzip = false;
        bool ranges = false;
        int delayMs = 0;
        qint64 truncateAfter = -1;
        int chunkSize = 0;
        int chunkIntervalMs = 0;
    };

    /// One request as it arrived.
    struct Request
    {
        struct FormPart
        {
            HttpHeaders headers;
            QByteArray name; // as written in Content-Disposition, escapes kept
            QByteArray fileName; // empty when the part has none
            bool hasFileName = false;
            QByteArray body;
            QByteArray header(const QByteArray &name) const;
        };

        QByteArray method;
        QString target; // path and query as sent, e.g. "/items?page=2"
        HttpHeaders headers;
        QByteArray body;

        QString path() const;
        QString query() const; // percent-encoded, without "?"
        /// The first header of that name (any letter case); empty when absent.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
        /// The parts of a multipart/form-data body, in order; empty for any other body.
        QList<FormPart> formParts() const;
    };

    enum class Tls {
        None,
        Trusted, // certificate signed by authority()
        SelfSigned, // certificate nobody trusts
    };
    Q_ENUM(Tls)

    explicit HttpServer(Tls tls = Tls::None, quint16 port = 0, QObject *parent = nullptr);
    /// https with the caller's identity (one that outlives this process's run), on port or
    /// any free one when 0.
    HttpServer(const QSslCertificate &certificate, const QSslKey &key, quint16 port = 0,
        QObject *parent = nullptr);
    ~HttpServer() override;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    /// "http(s)://127.0.0.1:<port>" followed by the path and query.
    QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const;

    /// The certificate authority made for this test run; trust it to reach a Tls::Trusted server.
    static QSslCertificate authority();
    /// A free port on 127.0.0.1 where nothing listens (connections are refused).
    static quint16 unusedPort();

    /// Every request to the path gets this answer.
    void setResponse(const QString &path, const Response &response);
    /// Successive requests to the path get these answers in turn; the last one repeats.
    void setResponses(const QString &path, const QList<Response> &responses);
    /// Requests to the path are answered by what the handler makes of each (a service whose
    /// answer depends on who asks). A later setResponse(s) for the path replaces it.
    using Handler = std::function<Response(const Request &)>;
    void setHandler(const QString &path, Handler handler);
    /// Requests below the prefix that no path of their own answers go to the handler (files
    /// whose names the client makes, such as a workstation's own).
    void setPrefixHandler(const QString &prefix, Handler handler);

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const kstest::HttpServer::Request &request);

private:
    class Backend;

    void handle(const QHttpServerRequest &request, QTcpSocket *socket);
    Response nextResponse(const Request &request);

    std::unique_ptr<Backend> m_backend;
    Tls m_tls;
    quint16 m_port = 0;
    QHash<QString, QList<Response>> m_scripts;
    QHash<QString, Handler> m_handlers;
    QList<std::pair<QString, Handler>> m_prefixHandlers;
    QList<Request> m_requests;
};

} // namespace kstest

Q_DECLARE_METATYPE(kstest::HttpServer::Response)
Q_DECLARE_METATYPE(kstest::HttpServer::Request)
