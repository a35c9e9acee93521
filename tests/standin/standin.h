#pragma once

// ks-standin: the operator's services on this machine, for the end-to-end tests and for
// trying the client without the operator. It hosts the simulated chat service behind a
// WebSocket server on loopback and an HTTP server for the operator's web routes, keeps what
// the services hold (chats, and each person's auto-attendant rules, mailing lists and support
// tickets) in a file so that it survives a restart, and prints its addresses and the demo
// accounts.
//
//     ks-standin [--port N] [--http-port N] [--state FILE] [--config-out FILE] [--tls]
//                [--certificates DIR] [--sip] [--sip-port N]
//
//   --port          the chat WebSocket port on 127.0.0.1 (default 0: a free one)
//   --http-port     the HTTP port on 127.0.0.1 (default 0: a free one)
//   --state         where the services' state is kept (written whole, atomically, once
//                   the changes of a moment are done and at exit; read at start). Without
//                   it the state lives in memory.
//   --config-out    writes {"chat", "http", "ca", "accounts": [the demo people], "operator"}
//                   once listening, for clients and scripts
//   --tls           wss and https with a certificate authority of the stand-in's own: its
//                   certificate is written to <certificates>/ca.pem, which clients trust as
//                   an extra authority (the chat transport's SetExtraCaCertificates)
//   --certificates  where the authority and the server's key are kept (default: beside the
//                   state file, else a temporary folder); kept keys survive a restart
//   --sip           also the SIP registrar and proxy of the demo people's SIP identities
//                   (kamailio, UDP and TCP on 127.0.0.1), written to the
//                   configuration as "sip": "host:port" and as the operator's "sipProxy";
//                   with --tls also SIP over TLS with the stand-in's certificate, written
//                   as "sipTls": "host:port" (needs kamailio's TLS module)
//   --sip-port      its port (default 0: a free one)
//   --seed-large P  a fresh state also holds a large account for demo person P (5,000
//                   employees, 5,000 personal contacts, 1,000 chats, 20,000 calls), for
//                   measuring the client; a kept state is used as it is
//
// The operator's web services the client calls at start and sign-in (the virtual PBX's
// authorisation, client and address-book APIs of every demo person, the web API, a
// release channel that offers no update, the report upload and the crash-report service)
// run on HTTPS servers of their own, under a certificate authority made for this run; the
// configuration names them under "operator", with the authority's certificate file. Later
// services add their routes with Http().route(...), using the reusable route classes of
// tests/support/fakes.
//
// Routes of the HTTP server for the scenarios:
//   GET  /crash-reports?person=P   the crash events the service took for that demo person
//                                  (by the abonent id of the event's user), oldest first
//   GET  /analytics-events?person=P  the names of the analytics events that demo person's
//                                  client sent (by the abonent id of its profile), oldest first
//   GET  /statistics?person=P      the statistics records the chat service took from that
//                                  demo person, oldest first
//   GET  /vpbx/conferences         {person: [{"id", "session", "members", "legs"}]}: the
//                                  audio conferences each person made of a call, with the
//                                  numbers invited and the bridge's legs ({"number",
//                                  "answered", "ended", "received", "sent": RTP packets,
//                                  "underruns", "dropped": gaps and overflows of the mix})
//   POST /release                  {"version": V, "record": F}: the release channel offers
//                                  that version; its updater writes its arguments to F
//   POST /chat/stream              {"chat" or "to", "sender", "rate", "count"}: the sender
//                                  posts count text messages ("stream 1", ...) at rate per
//                                  second, evenly, into the chat (to: their one-to-one chat,
//                                  made if need be); a new stream replaces the running one,
//                                  rate 0 stops it. Answers {"chat"}.
//   GET  /chat/stream              {"posted", "count", "running"} of the last stream

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

#include <memory>
#include <optional>

#include "conferencebridge.h"

class QHttpServer;
class QTemporaryDir;

namespace kstest {
class HttpServer;
class AnalyticsService;
class ReleaseChannel;
class SmsListStore;
class BpmStore;
class WebApiService;
} // namespace kstest

namespace kstest::fakes {
class CrashReportService;
class ReportUpload;
class SipRegistrar;
class VpbxService;
} // namespace kstest::fakes

namespace ks::chat {
class LocalService;
class WebSocketHost;
} // namespace ks::chat

namespace standin {

class PbxConferences;
class StateFile;

class StandIn : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        quint16 chatPort = 0;
        quint16 httpPort = 0;
        QString stateFile;
        QString configOut;
        bool tls = false;
        QString certificates;
        bool sip = false;
        quint16 sipPort = 0;
        quint16 operatorPort = 0;
        quint16 webApiPort = 0;
        /// The demo person whose account a fresh state makes large; empty for none.
        QString seedLarge;
    };

    explicit StandIn(const Options &options, QObject *parent = nullptr);
    ~StandIn() override;

    /// Loads the state (or the demo content), starts listening and writes the configuration;
    /// false with error when any of it fails.
    bool Start(QString &error);
    QUrl ChatUrl() const;
    QUrl HttpUrl() const;
    QString CaFile() const { return m_caFile; }
    /// "127.0.0.1:port" of the SIP registrar and proxy, empty without one.
    QString SipAddress() const;
    /// The demo people (see DemoAccounts()).
    QJsonArray Accounts() const;
    QHttpServer &Http() { return *m_http; }
    /// The operator's addresses and the default person's login, as written to the
    /// configuration's "operator" member.
    QJsonObject Operator() const;
    ks::chat::LocalService &ChatService() { return *m_service; }
    /// The crash events the crash-report service took for the demo person.
    QJsonArray CrashEvents(const QString &person) const;
    /// The demo person's abonent id as text; empty for nobody known.
    QString AbonentOf(const QString &person) const;
    /// The names of the analytics events the service took from that demo person's client,
    /// oldest first.
    QJsonArray AnalyticsEvents(const QString &person) const;
    /// The release channel offers the version, whose updater program writes its arguments
    /// to `record`; false with error for a bad request.
    bool PublishRelease(const QString &version, const QString &record, QString &error);

private:
    bool LoadState(QString &error);
    /// Writes the state now (the demo content at the first start).
    bool SaveState();
    /// The state may have changed: written with the other changes of the moment.
    void StateChanged();
    /// What the operator's web services hold for each person; until they run, what was read.
    QJsonObject ServicesState() const;
    /// Puts what was read back into the web services once they run.
    bool RestoreServices(QString &error);
    bool WriteConfig(QString &error) const;
    bool StartSip(QString &error);
    bool StartOperator(QString &error);
    /// Books the calls the registrar carries between demo people in both histories, as
    /// the operator's service does.
    void OnSipDialog(const QString &kind, const QString &callId, const QString &from,
        const QString &to, int status);
    void BookSipCall(const QString &callId);
    /// "/smslist/*" with each person's own mailing lists; delivery moves on every few
    /// seconds and each change reaches the person as the service's event. alice may send
    /// mailings.
    void InstallSmsLists();
    /// The auto-attendant's rules, melodies and groups, each person's own.
    void InstallAutoAttendant();
    /// "/bpm/*" with each person's own support tickets; the desk answers a new ticket with a
    /// file a moment later, and each change reaches the person as the service's event.
    void InstallSupportTickets();
    /// The chat of a scenario's message: the one named, else the one-to-one chat of the
    /// two, made on its first message under the name the service gives the pair's chat.
    QString ChatOf(const QString &chat, const QString &sender, const QString &to);
    /// Posts the messages of the running stream that are due by now.
    void PostStreamed();

    Options m_options;
    std::unique_ptr<ks::chat::LocalService> m_service;
    std::unique_ptr<ks::chat::WebSocketHost> m_chat;
    std::unique_ptr<QHttpServer> m_http;
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<kstest::fakes::SipRegistrar> m_sip;
    std::unique_ptr<ConferenceBridge> m_bridge;
    std::unique_ptr<kstest::HttpServer> m_operatorServer;
    std::unique_ptr<kstest::HttpServer> m_webApiServer;
    std::unique_ptr<kstest::fakes::VpbxService> m_vpbx;
    std::unique_ptr<PbxConferences> m_conferences;
    std::unique_ptr<kstest::WebApiService> m_webApi;
    std::unique_ptr<kstest::SmsListStore> m_smsLists;
    QTimer *m_smsDelivery = nullptr;
    std::unique_ptr<kstest::BpmStore> m_tickets;
    std::unique_ptr<kstest::ReleaseChannel> m_releases;
    std::unique_ptr<kstest::fakes::ReportUpload> m_reports;
    std::unique_ptr<kstest::fakes::CrashReportService> m_crashReports;
    std::unique_ptr<kstest::AnalyticsService> m_analytics;
    QString m_operatorCaFile;
    quint16 m_httpPort = 0;
    // The web services' part of the state file as read, until they run.
    QJsonObject m_savedServices;
    std::unique_ptr<StateFile> m_stateFile;
    // One-to-one chats the scenarios' messages made.
    QSet<QString> m_directChats;
    // The messages a scenario streams into a chat at a steady rate.
    struct Stream
    {
        QString chat;
        QString sender;
        double rate = 0;
        int count = 0;
        int posted = 0;
        QElapsedTimer clock;
    };
    Stream m_stream;
    QTimer *m_streamTimer = nullptr;
    QString m_caFile;
    QSslCertificate m_certificate; // with --tls: the server's identity, SIP over TLS too
    QSslKey m_key;
    QSslCertificate m_authority;
    // Calls the registrar is carrying, by SIP call id.
    struct SipCall
    {
        QString from;
        QString to;
        QDateTime start;
        QDateTime answer;
        QString fromTag = {};
        QString toTag = {};
    };
    /// The person's call answered last and not yet ended.
    std::optional<ConferenceBridge::Dialog> AnsweredCallOf(const QString &person) const;
    QHash<QString, SipCall> m_sipCalls;
};

} // namespace standin
