#pragma once

// Another SIP user agent as the far end: Debian's baresip, run with a private configuration
// folder, driven by its JSON control interface over TCP (the ctrl_tcp module), its sound
// taken from a WAV file (aufile) and what it hears written by its sndfile filter.

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QTest>

namespace kstest::network {

class BaresipFarEnd
{
public:
    BaresipFarEnd() = default;
    BaresipFarEnd(const BaresipFarEnd &) = delete;
    BaresipFarEnd &operator=(const BaresipFarEnd &) = delete;
    ~BaresipFarEnd() { Stop(); }

    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("baresip")); }
    /// The modules the tests need, as Debian's baresip-core installs them.
    static bool HasModules()
    {
        for (const char *module :
            { "ctrl_tcp", "aufile", "aubridge", "sndfile", "g711", "srtp", "account", "menu" }) {
            if (!QFile::exists(ModulePath() + QStringLiteral("/%1.so").arg(module)))
                return false;
        }
        return true;
    }

    /// Starts baresip in dir with one account (an accounts line, e.g.
    /// "<sip:1003@demo.invalid>;auth_pass=...") that registers through registrar
    /// ("127.0.0.1:port"), sending the WAV file source; false with a reason in Error().
    bool Start(const QString &dir, const QByteArray &account, const QString &registrar,
        const QString &source)
    {
        for (int attempt = 1;; ++attempt) {
            if (Launch(dir, account, registrar, source))
                return true;
            // The ports are free when picked but taken only when baresip binds them (its TLS
            // transport the one above the SIP port): a parallel test may take one meanwhile.
            if (attempt == 3 || !Log().contains(QLatin1String("Address already in use")))
                return false;
            Stop();
        }
    }

    QString Error() const { return m_error + QStringLiteral("; log: ") + Log(); }
    QString Log() const
    {
        QFile file(m_dir + QStringLiteral("/baresip.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(3000))
                                              : QString();
    }

    /// Runs a command ("dial", "accept", "hold", "resume", "sndcode", "hangup"); whether
    /// baresip answered that it went well.
    bool Command(const QString &command, const QString &params = {}, QString *data = nullptr)
    {
        const QString token = QString::number(++m_token);
        const QByteArray json = QJsonDocument(
            QJsonObject { { QStringLiteral("command"), command },
                { QStringLiteral("params"), params },
                { QStringLiteral("token"),
                    token } }).toJson(QJsonDocument::Compact);
        m_control.write(QByteArray::number(json.size()) + ':' + json + ',');
        m_control.flush();
        QJsonObject response;
        if (!Await(
                [&](const QJsonObject &message) {
                    return message.value(QStringLiteral("response")).toBool() &&
                        message.value(QStringLiteral("token")).toString() == token;
                },
                &response))
            return false;
        if (data)
            *data = response.value(QStringLiteral("data")).toString();
        return response.value(QStringLiteral("ok")).toBool();
    }

    /// Waits for an event of type ("CALL_INCOMING", "CALL_DTMF_START"...) not yet taken,
    /// with param when given.
    bool AwaitEvent(const QString &type, const QString &param = {}, int timeout = 20000)
    {
        return Await(
            [&](const QJsonObject &message) {
                return message.value(QStringLiteral("event")).toBool() &&
                    message.value(QStringLiteral("type")).toString() == type &&
                    (param.isNull() || message.value(QStringLiteral("param")).toString() == param);
            },
            nullptr, timeout);
    }

    /// The file its sndfile filter writes what it decodes into (complete once the call ended).
    QString HeardFile() const
    {
        const QStringList files =
            QDir(m_dir).entryList({ QStringLiteral("dump-*-dec.wav") }, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : m_dir + '/' + files.first();
    }

    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        if (m_control.state() == QAbstractSocket::ConnectedState)
            Command(QStringLiteral("quit"));
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    bool Launch(const QString &dir, const QByteArray &account, const QString &registrar,
        const QString &source)
    {
        m_dir = dir;
        const quint16 sipPort = FreePort(), controlPort = FreePort();
        const QByteArray config = "poll_method epoll\n"
                                  "sip_listen 127.0.0.1:" +
            QByteArray::number(sipPort) +
            "\n"
            "audio_player aubridge,nowhere\n"
            "audio_alert aubridge,nowhere\n"
            "audio_source aufile," +
            source.toUtf8() +
            "\n"
            "module_path " +
            ModulePath().toUtf8() +
            "\n"
            "module g711.so\nmodule aufile.so\nmodule aubridge.so\nmodule sndfile.so\n"
            "module srtp.so\nmodule account.so\nmodule menu.so\nmodule ctrl_tcp.so\n"
            "ctrl_tcp_listen 127.0.0.1:" +
            QByteArray::number(controlPort) + "\nsnd_path " + dir.toUtf8() + "\n";
        const QByteArray accounts = account + ";outbound=\"sip:" + registrar.toUtf8() +
            "\";regint=300;answermode=manual;audio_codecs=PCMU/8000/1\n";
        if (!Write(dir + QStringLiteral("/config"), config) ||
            !Write(dir + QStringLiteral("/accounts"), accounts))
            return Fail(QStringLiteral("cannot write the configuration"));
        m_process.setProgram(Program());
        m_process.setArguments({ QStringLiteral("-f"), dir });
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(dir + QStringLiteral("/baresip.log"));
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return Fail(QStringLiteral("baresip did not start"));
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && m_control.state() != QAbstractSocket::ConnectedState &&
            m_process.state() != QProcess::NotRunning) {
            m_control.abort();
            m_control.connectToHost(QHostAddress::LocalHost, controlPort);
            if (!m_control.waitForConnected(500))
                QTest::qWait(50);
        }
        if (m_control.state() != QAbstractSocket::ConnectedState)
            return Fail(QStringLiteral("its control port did not open"));
        // Its registration may be done before the control connection is: ask for it.
        QDeadlineTimer registered(20000);
        QString status;
        while (!registered.hasExpired()) {
            if (Command(QStringLiteral("reginfo"), {}, &status) &&
                status.contains(QStringLiteral("OK ")))
                return true;
            QTest::qWait(100);
        }
        return Fail(QStringLiteral("it did not register: ") + status);
    }

    static QString ModulePath() { return QStringLiteral("/usr/lib/baresip/modules"); }

    static quint16 FreePort()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            QUdpSocket udp;
            QTcpServer tcp;
            if (udp.bind(QHostAddress::LocalHost, 0) &&
                tcp.listen(QHostAddress::LocalHost, udp.localPort()))
                return udp.localPort();
        }
        return 0;
    }

    static bool Write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }

    bool Fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    /// Reads the control connection's netstrings ("<length>:<json>,") into messages.
    void Read()
    {
        m_buffer += m_control.readAll();
        for (;;) {
            const int colon = m_buffer.indexOf(':');
            if (colon <= 0)
                return;
            bool ok = false;
            const int length = m_buffer.left(colon).toInt(&ok);
            if (!ok || length < 0) {
                m_buffer.clear();
                return;
            }
            if (m_buffer.size() < colon + 1 + length + 1)
                return;
            m_messages << QJsonDocument::fromJson(m_buffer.mid(colon + 1, length)).object();
            m_buffer.remove(0, colon + 1 + length + 1);
        }
    }

    template<class Pred>
    bool Await(Pred pred, QJsonObject *found = nullptr, int timeout = 20000)
    {
        QDeadlineTimer deadline(timeout);
        for (;;) {
            Read();
            for (int i = 0; i < m_messages.size(); ++i) {
                if (pred(m_messages[i])) {
                    if (found)
                        *found = m_messages[i];
                    m_messages.removeAt(i);
                    return true;
                }
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(10);
        }
    }

    QString m_dir, m_error;
    QProcess m_process;
    QTcpSocket m_control;
    QByteArray m_buffer;
    QList<QJsonObject> m_messages;
    int m_token = 0;
};

} // namespace kstest::network
