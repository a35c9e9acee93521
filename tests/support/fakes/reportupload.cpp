#include "support/fakes/reportupload.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace kstest::fakes {

ReportUpload::ReportUpload(HttpServer &server, const QString &ticketId)
    : m_server(server)
{
    AnswerTicket(ticketId);
}

HttpServer::Response ReportUpload::Ticket(const QString &ticketId)
{
    const QJsonObject data { { QStringLiteral("ticketId"), ticketId } };
    const QJsonObject reply { { QStringLiteral("status"), QStringLiteral("ok") },
        { QStringLiteral("data"), data } };
    return HttpServer::Response::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

void ReportUpload::AnswerTicket(const QString &ticketId)
{
    m_server.setResponse(Path(), Ticket(ticketId));
}

void ReportUpload::Script(const QList<HttpServer::Response> &answers)
{
    m_server.setResponses(Path(), answers);
}

ReportUpload::Upload ReportUpload::Parse(const HttpServer::Request &request)
{
    Upload upload;
    upload.path = request.path();
    upload.rawQuery = request.query();
    upload.query = QUrlQuery(request.query());
    upload.apiVersion = request.header("X-Api-Version");
    upload.userAgent = request.header("User-Agent");
    upload.authorization = request.header("Authorization");
    for (const HttpServer::Request::FormPart &part : request.formParts()) {
        upload.partNames.append(part.name);
        if (part.name == "userfile") {
            upload.fileName = part.fileName;
            upload.content = part.body;
        }
    }
    return upload;
}

QList<ReportUpload::Upload> ReportUpload::Uploads() const
{
    QList<Upload> uploads;
    for (const HttpServer::Request &request : m_server.requests(Path()))
        uploads.append(Parse(request));
    return uploads;
}

} // namespace kstest::fakes
