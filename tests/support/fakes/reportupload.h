#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "support/httpserver.h"

namespace kstest::fakes {

/// The diagnostics upload endpoint of the operator: "upload_bugreps.php" takes a report
/// archive as the multipart field "userfile" and answers with the new ticket's id. Scripted
/// answers cover the server's failures (500, 429) and a server that never answers.
class ReportUpload
{
public:
    /// One upload as the server saw it.
    struct Upload
    {
        QString path;
        QUrlQuery query;
        /// The query as sent, to check the order of its items.
        QString rawQuery;
        QByteArray apiVersion;
        QByteArray userAgent;
        QByteArray authorization;
        /// Names of the form's parts, in order.
        QList<QByteArray> partNames;
        QByteArray fileName;
        QByteArray content;
    };

    /// Serves the endpoint below the server's root; the first answer is a ticket.
    explicit ReportUpload(HttpServer &server, const QString &ticketId = QStringLiteral("100500"));

    static QString Path() { return QStringLiteral("/upload_bugreps.php"); }
    /// The base URL a report is given; the uploader appends the script's name.
    QUrl BaseUrl() const { return m_server.url(QStringLiteral("/")); }

    /// Every later upload is answered with this ticket.
    void AnswerTicket(const QString &ticketId);
    /// Successive uploads get these answers in turn; the last one repeats.
    void Script(const QList<HttpServer::Response> &answers);
    static HttpServer::Response Ticket(const QString &ticketId);
    static HttpServer::Response ServerError() { return HttpServer::Response(500, "error"); }
    static HttpServer::Response TooManyRequests() { return HttpServer::Response(429, "slow down"); }
    static HttpServer::Response Hang() { return HttpServer::Response::stall(); }

    QList<Upload> Uploads() const;
    static Upload Parse(const HttpServer::Request &request);

private:
    HttpServer &m_server;
};

} // namespace kstest::fakes
