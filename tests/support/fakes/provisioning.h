#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "support/httpserver.h"

namespace kstest::fakes {

/// The operator's auto-provisioning server: one JSON file per workstation, at
/// "<root><workstation address>.cfg". Files not published answer 404.
class Provisioning
{
public:
    explicit Provisioning(
        HttpServer &server, const QString &root = QStringLiteral("/config2/KSOLVEK/desktop/"));

    /// The server address the client is configured with (ends with "/").
    QUrl ServerUrl() const { return m_server.url(m_root); }
    QString FilePath(const QString &workstation) const;

    void Publish(const QString &workstation, const QJsonObject &file);
    void PublishRaw(const QString &workstation, const QByteArray &body);
    /// Successive requests of the workstation's file get these answers; the last repeats.
    void Script(const QString &workstation, const QList<HttpServer::Response> &answers);

    /// Requests of the workstation's file, as the server saw them.
    QList<HttpServer::Request> Requests(const QString &workstation) const;

private:
    HttpServer &m_server;
    QString m_root;
};

} // namespace kstest::fakes
