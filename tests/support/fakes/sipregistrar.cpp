#include "support/fakes/sipregistrar.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include "support/httpserver.h"

namespace kstest::fakes {

namespace {

/// A port free for UDP and TCP on loopback, below the range the system hands out to client
/// sockets: a port from that range can be taken by any connection before kamailio binds it,
/// and a registrar keeps its port across restarts.
quint16 PickRegistrarPort()
{
    constexpr int kFirst = 20000;
    constexpr int kCount = 12000; // up to 31999, under the usual ephemeral range
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = quint16(kFirst + QRandomGenerator::global()->bounded(kCount));
        QUdpSocket udp;
        QTcpServer tcp;
        if (udp.bind(QHostAddress::LocalHost, port) && tcp.listen(QHostAddress::LocalHost, port))
            return port;
    }
    return kstest::HttpServer::unusedPort();
}

const QString Kamailio = QStringLiteral("/usr/sbin/kamailio");
const QString Modules = QStringLiteral("/usr/lib/x86_64-linux-gnu/kamailio/modules/");

// Routing: REGISTER is authenticated against the account table and saved; other requests
// from our accounts are authenticated, record-routed and relayed to the callee's binding;
// in-dialog requests follow their Route headers.
const char Routing[] = R"cfg(
request_route {
    if (!mf_process_maxfwd_header("10")) { sl_send_reply("483", "Too Many Hops"); exit; }
    if (is_method("CANCEL")) { if (t_check_trans()) t_relay(); exit; }
    if (has_totag()) {
#!ifdef DIALOG_EVENTS
        if (is_method("BYE")) xlog("L_NOTICE", "ks-dialog bye $ci $fU $tU 0\n");
#!endif
        if (loose_route()) { handle_ruri_alias(); t_relay(); exit; }
        if (is_method("ACK")) { if (t_check_trans()) t_relay(); exit; }
        sl_send_reply("404", "Not here"); exit;
    }
    t_check_trans();
    # A route set preloaded by the client names this proxy; the binding decides the rest.
    remove_hf("Route");
    if (is_method("REGISTER")) {
        if (!pv_auth_check("$td", "$sht(accounts=>$tU)", "0", "1")) {
            auth_challenge("$td", "0");
            exit;
        }
        consume_credentials();
#!ifdef TLS_REUSE
        # A TLS client takes requests only over the connection it opened.
        if ($pr == "tls") fix_nated_register();
#!endif
        if (!save("location")) sl_reply_error();
        exit;
    }
    if (!is_method("ACK")) {
        if (!pv_auth_check("$fd", "$sht(accounts=>$fU)", "0", "1")) {
            auth_challenge("$fd", "0");
            exit;
        }
        consume_credentials();
    }
    if (is_method("INVITE|SUBSCRIBE|REFER")) {
#!ifdef TLS_REUSE
        if ($pr == "tls") add_contact_alias();
#!endif
        record_route();
    }
    # A room rings until the caller gives up: there is no bridge to answer it.
    if ($sht(rooms=>$rU) != $null) {
        if (is_method("INVITE")) { t_newtran(); t_reply("180", "Ringing"); }
        exit;
    }
    # A user's other numbers reach the user.
    if ($sht(numbers=>$rU) != $null) $rU = $sht(numbers=>$rU);
    if (!lookup("location")) { sl_send_reply("404", "Not Registered"); exit; }
#!ifdef DIALOG_EVENTS
    if (is_method("INVITE")) xlog("L_NOTICE", "ks-dialog invite $ci $fU $tU 0\n");
#!endif
#!ifdef TLS_REUSE
    t_on_reply("reply");
#!endif
    if (!t_relay()) sl_reply_error();
}
#!ifdef DIALOG_EVENTS
onreply_route {
    if (is_method("INVITE") && $rs >= 200) xlog("L_NOTICE", "ks-dialog reply $ci $fU $tU $rs $ft $tt\n");
}
#!endif
#!ifdef TLS_REUSE
onreply_route[reply] {
    if ($pr == "tls") add_contact_alias();
}
#!endif
)cfg";

/// A text between double quotes in the configuration language.
QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + bytes + '"';
}

// kamailio's words when another program holds one of its ports.
bool IsBindFailure(const QString &output)
{
    return output.contains(QLatin1String("Address already in use")) ||
        output.contains(QLatin1String("bind("));
}

} // namespace

SipRegistrar::SipRegistrar(const QList<Account> &accounts, const QString &domain)
    : m_accounts(accounts)
    , m_domain(domain)
{
}

SipRegistrar::~SipRegistrar()
{
    stop();
}

bool SipRegistrar::isInstalled(bool tls)
{
    return QFileInfo(Kamailio).isExecutable() &&
        (!tls || QFileInfo::exists(Modules + QStringLiteral("tls.so")));
}

void SipRegistrar::setTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

QString SipRegistrar::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString SipRegistrar::tlsAddress() const
{
    return m_certificate.isNull() ? QString() : QStringLiteral("127.0.0.1:%1").arg(m_tlsPort);
}

void SipRegistrar::setTlsPeering(
    const QSslCertificate &authority, const QSslCertificate &certificate, const QSslKey &key)
{
    m_tlsPeering = true;
    m_peerAuthority = authority;
    m_peerCertificate = certificate;
    m_peerKey = key;
}

bool SipRegistrar::writeTlsFiles()
{
    auto path = [this](const char *name) { return m_dir.filePath(QLatin1String(name)).toUtf8(); };
    QByteArray client = "\n[client:default]\nmethod = TLSv1.2+\n";
    if (!m_tlsPeering) {
        client += "verify_certificate = no\nrequire_certificate = no\n";
    } else {
        client += "verify_certificate = yes\nrequire_certificate = yes\nca_list = " +
            path("peers-ca.pem") + "\n";
        if (!m_peerCertificate.isNull())
            client += "certificate = " + path("client.pem") +
                "\nprivate_key = " + path("client.key") + "\n";
    }
    const QList<QPair<QString, QByteArray>> files = {
        { QStringLiteral("server.pem"), m_certificate.toPem() },
        { QStringLiteral("server.key"), m_key.toPem() },
        { QStringLiteral("peers-ca.pem"), m_peerAuthority.toPem() },
        { QStringLiteral("client.pem"), m_peerCertificate.toPem() },
        { QStringLiteral("client.key"), m_peerKey.toPem() },
        { QStringLiteral("tls.cfg"),
            "[server:default]\nmethod = TLSv1.2+\nverify_certificate = no\n"
            "require_certificate = no\nprivate_key = " +
                path("server.key") + "\ncertificate = " + path("server.pem") + "\n" + client },
    };
    for (const auto &entry : files) {
        QFile file(m_dir.filePath(entry.first));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(entry.second) != entry.second.size())
            return false;
    }
    return true;
}

void SipRegistrar::setDialogListener(std::function<void(const DialogEvent &)> listener)
{
    if (!m_dialogListener)
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
            // "... ks-dialog <kind> <call id> <from> <to> <status> [<from tag> <to tag>]"
            // lines among the rest.
            static const QRegularExpression line(
                QStringLiteral("ks-dialog (\\w+) (\\S+) (\\S*) (\\S*) (\\d+)(?: (\\S+) (\\S+))?"));
            while (m_process.canReadLine()) {
                const auto match = line.match(QString::fromUtf8(m_process.readLine()));
                if (match.hasMatch() && m_dialogListener)
                    m_dialogListener({ match.captured(1), match.captured(2), match.captured(3),
                        match.captured(4), match.captured(5).toInt(), match.captured(6),
                        match.captured(7) });
            }
        });
    m_dialogListener = std::move(listener);
}

bool SipRegistrar::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

QByteArray SipRegistrar::configuration() const
{
    const QByteArray port = QByteArray::number(m_port);
    QByteArray c = m_tlsPeering ? "#!KAMAILIO\n" : "#!KAMAILIO\n#!define TLS_REUSE\n";
    if (m_dialogListener)
        c += "#!define DIALOG_EVENTS\nloadmodule \"" + Modules.toUtf8() + "xlog.so\"\n";
    c += "debug=1\nlog_stderror=yes\nfork=yes\nchildren=2\ntcp_children=2\n"
         "auto_aliases=no\ndns=no\nrev_dns=no\n";
    c += "alias=" + quoted(m_domain) + "\n";
    c += "listen=udp:127.0.0.1:" + port + "\nlisten=tcp:127.0.0.1:" + port + "\n";
    const bool tls = !m_certificate.isNull();
    if (tls)
        c += "enable_tls=yes\nlisten=tls:127.0.0.1:" + QByteArray::number(m_tlsPort) + "\n";
    c += "mpath=" + quoted(Modules) + "\n";
    for (const char *module : { "tm", "sl", "rr", "pv", "maxfwd", "usrloc", "registrar", "textops",
             "siputils", "auth", "htable", "nathelper" })
        c += QByteArray("loadmodule \"") + module + ".so\"\n";
    if (tls) {
        c += "loadmodule \"tls.so\"\n";
        c += "modparam(\"tls\", \"config\", " + quoted(m_dir.filePath(QStringLiteral("tls.cfg"))) +
            ")\n";
    }
    c += "modparam(\"htable\", \"htable\", \"accounts=>size=8;\")\n"
         "modparam(\"htable\", \"htable\", \"numbers=>size=8;\")\n"
         "modparam(\"htable\", \"htable\", \"rooms=>size=4;\")\n"
         "modparam(\"usrloc\", \"db_mode\", 0)\n"
         "modparam(\"registrar\", \"max_expires\", 3600)\n"
         "modparam(\"rr\", \"enable_full_lr\", 1)\n"
         "modparam(\"nathelper\", \"received_avp\", \"$avp(received)\")\n"
         "modparam(\"registrar\", \"received_avp\", \"$avp(received)\")\n";
    // A peer it cannot reach fails the request in seconds rather than half a minute.
    if (m_tlsPeering)
        c += "modparam(\"tm\", \"fr_timer\", 5000)\n";
    c += "event_route[htable:mod-init] {\n";
    for (const Account &account : m_accounts) {
        c += "    $sht(accounts=>" + account.user.toUtf8() + ") = " + quoted(account.password) +
            ";\n";
        for (const QString &number : account.numbers)
            c += "    $sht(numbers=>" + number.toUtf8() + ") = " + quoted(account.user) + ";\n";
    }
    for (const QString &number : m_ringing)
        c += "    $sht(rooms=>" + number.toUtf8() + ") = 1;\n";
    c += "}\n";
    c += Routing;
    return c;
}

bool SipRegistrar::start(quint16 port)
{
    stop();
    m_error.clear();
    if (!isInstalled()) {
        m_error = QStringLiteral("kamailio is not installed");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (port != 0)
        m_port = port;
    // Ports picked here are free only when picked: another program may bind one before
    // kamailio does, so a start that fails to bind picks new ones. A port asked for, or kept
    // from an earlier start, is not changed.
    const bool portsPicked = m_port == 0;
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        QString output;
        if (launch(output))
            return true;
        m_error = QStringLiteral("kamailio did not start: ") + output;
        if (!portsPicked || attempt == kAttempts || !IsBindFailure(output))
            return false;
        m_port = 0;
        m_tlsPort = 0;
    }
}

bool SipRegistrar::launch(QString &output)
{
    if (m_port == 0)
        m_port = PickRegistrarPort();
    if (!m_certificate.isNull()) {
        while (m_tlsPort == 0 || m_tlsPort == m_port)
            m_tlsPort = PickRegistrarPort();
        if (!writeTlsFiles()) {
            output = QStringLiteral("cannot write the TLS files");
            return false;
        }
    }
    const QString config = m_dir.filePath(QStringLiteral("kamailio.cfg"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(configuration()) < 0) {
        output = QStringLiteral("cannot write ") + config;
        return false;
    }
    file.close();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // The server ends with the program that started it, even one that was killed (SIGTERM:
    // it then ends its own children); one gone before the request was made ends it here.
    const pid_t parent = ::getpid();
    m_process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    // -DD: stay in the foreground so that ending this process ends the server.
    m_process.start(Kamailio,
        { QStringLiteral("-DD"), QStringLiteral("-E"), QStringLiteral("-f"), config,
            QStringLiteral("-Y"), m_dir.path(), QStringLiteral("-P"),
            m_dir.filePath(QStringLiteral("kamailio.pid")), QStringLiteral("-m"),
            QStringLiteral("32"), QStringLiteral("-M"), QStringLiteral("4") });
    if (waitUntilListening())
        return true;
    stop();
    output = QString::fromLocal8Bit(m_process.readAll());
    return false;
}

void SipRegistrar::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool SipRegistrar::waitUntilListening()
{
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200))
            return true;
        m_process.waitForFinished(100); // a pause that also notices an early exit
    }
    return false;
}

} // namespace kstest::fakes
