#include "support/fakes/provisioning.h"

#include <QtCore/QJsonDocument>

namespace kstest::fakes {

Provisioning::Provisioning(HttpServer &server, const QString &root)
    : m_server(server)
    , m_root(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))
{
}

QString Provisioning::FilePath(const QString &workstation) const
{
    return m_root + workstation + QStringLiteral(".cfg");
}

void Provisioning::Publish(const QString &workstation, const QJsonObject &file)
{
    PublishRaw(workstation, QJsonDocument(file).toJson(QJsonDocument::Compact));
}

void Provisioning::PublishRaw(const QString &workstation, const QByteArray &body)
{
    m_server.setResponse(FilePath(workstation),
        HttpServer::Response(200, body).header("Content-Type", "application/json"));
}

void Provisioning::Script(const QString &workstation, const QList<HttpServer::Response> &answers)
{
    m_server.setResponses(FilePath(workstation), answers);
}

QList<HttpServer::Request> Provisioning::Requests(const QString &workstation) const
{
    return m_server.requests(FilePath(workstation));
}

} // namespace kstest::fakes
