#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "support/httpserver.h"

namespace kstest::fakes {

/// The crash-report service's envelope endpoint, "/api/<project>/envelope/": takes envelopes
/// whose authentication names its key, answers the event id, and keeps what it took.
class CrashReportService
{
public:
    /// One envelope as the service read it.
    struct Envelope
    {
        QJsonObject header;
        QJsonObject event;
        /// The attachment of type "event.minidump", byte for byte.
        QByteArray minidump;
        QByteArray auth;
        QByteArray contentType;
    };

    explicit CrashReportService(HttpServer &server, const QString &project = QStringLiteral("5"),
        const QString &key = QStringLiteral("0123456789abcdef0123456789abcdef"));

    /// The DSN the client reports to.
    QUrl Dsn() const;
    QString Path() const;
    /// Later envelopes get this status (e.g. 500, 429); 0 answers again.
    void Refuse(int status) { m_refuse = status; }

    QList<Envelope> Envelopes() const { return m_envelopes; }
    /// Reads an envelope; false when it is not one (items overrun, no event).
    static bool Parse(const QByteArray &body, Envelope &envelope);

private:
    HttpServer &m_server;
    QString m_project;
    QString m_key;
    int m_refuse = 0;
    QList<Envelope> m_envelopes;
};

} // namespace kstest::fakes
