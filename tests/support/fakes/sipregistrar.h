#pragma once

#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

#include <functional>

namespace kstest::fakes {

/// The operator's SIP registrar and proxy on loopback: Debian's kamailio, run with a
/// configuration generated for the accounts given. It answers REGISTER with digest
/// authentication (realm: the domain), keeps the bindings in memory, and relays requests
/// between the registered accounts, record-routing dialogs so that in-dialog requests pass
/// through it too. UDP and TCP share one port of 127.0.0.1; with setTls(), TLS listens on
/// a second one.
///
///     kstest::fakes::SipRegistrar registrar({ { "1001", "secret" }, { "1002", "secret" } });
///     QVERIFY2(registrar.start(), qPrintable(registrar.errorString()));
///     record.registrar = registrar.address();   // "127.0.0.1:port"
class SipRegistrar
{
public:
    struct Account
    {
        QString user;
        QString password;
        /// Other numbers that reach this user (an outside line's number, for instance).
        QStringList numbers = {};
    };

    explicit SipRegistrar(
        const QList<Account> &accounts, const QString &domain = QStringLiteral("demo.invalid"));
    ~SipRegistrar();
    SipRegistrar(const SipRegistrar &) = delete;
    SipRegistrar &operator=(const SipRegistrar &) = delete;

    /// Whether kamailio is installed here; with tls, its TLS module too.
    static bool isInstalled(bool tls = false);

    /// Serves TLS too, with this certificate, from the next start on.
    void setTls(const QSslCertificate &certificate, const QSslKey &key);
    /// From the next start on, reaches TLS clients as a peer would: over TLS connections of
    /// its own to the Contacts they registered (no reuse of the connections they opened),
    /// verifying their certificates against authority, and presenting certificate and key
    /// when given.
    void setTlsPeering(const QSslCertificate &authority,
        const QSslCertificate &certificate = QSslCertificate(), const QSslKey &key = QSslKey());
    /// "127.0.0.1:port" of the TLS listener; empty without TLS.
    QString tlsAddress() const;

    /// One step of a call the proxy relays: "invite" (a new call from one account to
    /// another), "reply" (the final answer to it, with its status) or "bye" (either side
    /// ended it). Users are the accounts' user parts.
    struct DialogEvent
    {
        QString kind;
        QString callId;
        QString from;
        QString to;
        int status = 0;
        /// The dialog's tags, in a final answer.
        QString fromTag = {};
        QString toTag = {};
    };
    /// Numbers whose calls ring until the caller gives up (rooms without a bridge).
    void setRingingNumbers(const QStringList &numbers) { m_ringing = numbers; }
    /// From the next start on, reports the calls it relays, as read from its log.
    void setDialogListener(std::function<void(const DialogEvent &)> listener);

    /// Starts on port (0: a free one, picked again when another program binds it first; a
    /// restart keeps the port it had); false with errorString() when it did not come up.
    bool start(quint16 port = 0);
    /// Ends the server; bindings are lost, as when a real registrar restarts.
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    /// "127.0.0.1:port", the registrar and outbound proxy of the accounts.
    QString address() const;
    QString domain() const { return m_domain; }

private:
    QByteArray configuration() const;
    bool writeTlsFiles();
    /// One start on the ports chosen; false with kamailio's output when it did not come up.
    bool launch(QString &output);
    bool waitUntilListening();

    QList<Account> m_accounts;
    QString m_domain;
    QStringList m_ringing;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    QSslCertificate m_certificate;
    QSslKey m_key;
    bool m_tlsPeering = false;
    QSslCertificate m_peerAuthority;
    QSslCertificate m_peerCertificate;
    QSslKey m_peerKey;
    QString m_error;
    std::function<void(const DialogEvent &)> m_dialogListener;
};

} // namespace kstest::fakes
