#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <memory>

#include "support/httpserver.h"

namespace kstest {

class ProtoFields;

/// The outside analytics service on a local HttpServer: the start-up endpoint, which answers
/// the device id and the report host, plain or encrypted; and the report endpoint, which
/// decrypts every report with the service's private key, inflates and decodes it, and keeps
/// what it carried for checks.
///
///     HttpServer server(HttpServer::Tls::Trusted);
///     AnalyticsService service(server);
///     config.startupHost = service.startupHost();
///     config.startupKey = service.startupKey();
///     config.reportPublicKey = service.publicKey();
///     ...
///     QTRY_COMPARE(service.reports().size(), 1);
///     QCOMPARE(service.reports().first().events().size(), 3);
///
/// The key pair and the start-up key are made anew for every instance.
class AnalyticsService : public QObject
{
    Q_OBJECT

public:
    static inline const QString StartupPath = QStringLiteral("/analytics/startup");
    static inline const QString DefaultDeviceId = QStringLiteral("fake-device-id");

    using QueryItems = QList<QPair<QString, QString>>;

    /// One attribute of a profile-attribute event's value.
    struct ProfileAttribute
    {
        QList<int> fields; // field numbers present
        QByteArray name;
        int type = -1;
        QList<int> metaInfoFields;
        bool setIfUndefined = true;
        bool reset = true;
        QList<int> valueFields;
        QByteArray stringValue;
    };

    struct Event
    {
        QList<int> fields; // field numbers present, in order
        quint64 numberInSession = 0;
        quint64 time = 0;
        quint32 type = 0;
        QString name;
        QByteArray value;
        quint64 globalNumber = 0;
        quint64 numberOfType = 0;

        bool has(int field) const { return fields.contains(field); }
        /// The value read as a JSON object (events and screen views).
        QJsonObject json() const;
        /// The value read as a profile (profile-attribute events); empty when it is none.
        QList<ProfileAttribute> profile() const;
    };

    struct Session
    {
        QList<int> fields;
        quint64 id = 0;
        QList<int> descriptionFields;
        quint64 startTimestamp = 0;
        qint64 timeZone = 0;
        QString locale;
        int sessionType = -1;
        QList<Event> events;
    };

    struct RequestParameters
    {
        QList<int> fields;
        QString uuid;
        QString deviceId;
        QString appVersionName;
        QString osVersion;
        QString locale;
        bool isRooted = true;
        quint64 appBuildNumber = 0;
        QString apiKey128;
    };

    struct Report
    {
        HttpServer::Request request;
        QueryItems query;
        /// Why the body could not be read; empty when it was decoded.
        QString error;
        int rsaBlockSize = 0;
        int cipherSize = 0;
        QList<int> fields; // of the report message
        QList<Session> sessions;
        RequestParameters parameters;
        QStringList fingerprints;

        QString queryValue(const QString &key) const;
        qint64 requestId() const { return queryValue(QStringLiteral("request_id")).toLongLong(); }
        /// The events of every session, in order.
        QList<Event> events() const;
    };

    explicit AnalyticsService(HttpServer &server, QObject *parent = nullptr);
    ~AnalyticsService() override;

    // What a client is configured with to reach this service.
    QString startupHost() const;
    QByteArray startupKey() const { return m_startupKey; }
    /// Base64 of the DER SubjectPublicKeyInfo of the service's RSA key.
    QString publicKey() const;

    /// The start-up answer: device id and report host (a base address; reports go to its
    /// "report"). Resets the start-up script to one encrypted answer.
    void setIdentity(const QString &deviceId, const QString &reportHost);
    QString reportHost() const { return m_reportHost; }
    /// The path reports arrive at, from the report host.
    QString reportPath() const;

    /// The JSON the start-up endpoint answers with.
    QByteArray startupJson() const;
    /// 200 with the start-up JSON, encrypted (with "Content-Encoding: encrypted") or plain.
    HttpServer::Response startupAnswer(bool encrypted) const;
    /// gzip, then AES-128-CBC under the start-up key with a random IV in front.
    QByteArray encryptStartupBody(const QByteArray &plain) const;

    void setStartupResponses(const QList<HttpServer::Response> &responses);
    /// Answers to reports in turn; the last one repeats. Default: 200.
    void setReportResponses(const QList<HttpServer::Response> &responses);

    QList<HttpServer::Request> startupRequests() const;
    /// Every report received, whatever it was answered.
    QList<Report> reports() const { return m_reports; }
    void clear();

    /// The query of a request as sent: items in order, percent-decoded.
    static QueryItems queryItems(const HttpServer::Request &request);
    /// Decrypts and decodes a report body with this service's private key.
    Report decodeReport(const HttpServer::Request &request) const;

signals:
    void reportReceived(const kstest::AnalyticsService::Report &report);

private:
    struct Keys;

    void onRequest(const HttpServer::Request &request);

    HttpServer &m_server;
    std::unique_ptr<Keys> m_keys;
    QByteArray m_startupKey;
    QString m_deviceId;
    QString m_reportHost;
    QList<HttpServer::Response> m_reportResponses;
    QList<Report> m_reports;
};

} // namespace kstest

Q_DECLARE_METATYPE(kstest::AnalyticsService::Report)
