#include "conferencebridge.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

namespace standin {

namespace {

const char *const ModulePath = "/usr/lib/baresip/modules";
const char *const Modules[] = { "g711", "aufile", "aubridge", "account", "menu", "ctrl_tcp" };

QString Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("baresip"));
}

// A port free for both UDP and TCP (baresip's SIP listens on both).
quint16 FreePort()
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

bool Write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// One second of silence, 8 kHz 16-bit mono: what the bridge sends its members.
QByteArray Silence()
{
    const quint32 samples = 8000;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    wav.append(QByteArray(int(samples * 2), '\0'));
    return wav;
}

} // namespace

ConferenceBridge::ConferenceBridge(QObject *parent)
    : QObject(parent)
{
    // baresip opens its control port a moment after it starts: ask again until it answers.
    m_connect.setInterval(100);
    connect(&m_connect, &QTimer::timeout, this, [this] {
        if (m_control.state() == QAbstractSocket::UnconnectedState)
            m_control.connectToHost(QHostAddress::LocalHost, m_controlPort);
    });
    connect(&m_control, &QTcpSocket::connected, this, [this] {
        m_connect.stop();
        Flush();
    });
    // Its answers and call events are in its own output; the stream is only drained.
    connect(&m_control, &QTcpSocket::readyRead, this, [this] { m_control.readAll(); });
}

ConferenceBridge::~ConferenceBridge()
{
    Stop();
}

bool ConferenceBridge::IsInstalled()
{
    if (Program().isEmpty())
        return false;
    for (const char *module : Modules) {
        if (!QFile::exists(
                QStringLiteral("%1/%2.so").arg(QLatin1String(ModulePath), QLatin1String(module))))
            return false;
    }
    return true;
}

bool ConferenceBridge::Start(const QString &user, const QString &password, const QString &domain,
    const QString &registrar, QString &error)
{
    const QString folder = m_folder.path();
    m_domain = domain;
    const quint16 sipPort = FreePort();
    m_controlPort = FreePort();
    QByteArray config = "poll_method epoll\nsip_listen 127.0.0.1:" + QByteArray::number(sipPort) +
        "\naudio_player aubridge,nowhere\naudio_alert aubridge,nowhere\naudio_source aufile," +
        folder.toUtf8() + "/silence.wav\nmodule_path " + ModulePath + "\n";
    for (const char *module : Modules)
        config += "module " + QByteArray(module) + ".so\n";
    config += "ctrl_tcp_listen 127.0.0.1:" + QByteArray::number(m_controlPort) + "\n";
    const QByteArray account = "\"Конференция\" <sip:" + user.toUtf8() + '@' + domain.toUtf8() +
        ">;auth_pass=" + password.toUtf8() + ";outbound=\"sip:" + registrar.toUtf8() +
        "\";regint=300;answermode=manual;audio_codecs=PCMU/8000/1\n";
    if (!m_folder.isValid() || sipPort == 0 || m_controlPort == 0 ||
        !Write(folder + QStringLiteral("/config"), config) ||
        !Write(folder + QStringLiteral("/accounts"), account) ||
        !Write(folder + QStringLiteral("/silence.wav"), Silence())) {
        error = QStringLiteral("conference bridge: cannot write its configuration in ") + folder;
        return false;
    }
    m_process.setProgram(Program());
    m_process.setArguments({ QStringLiteral("-f"), folder });
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        error = QStringLiteral("conference bridge: baresip did not start");
        return false;
    }
    m_connect.start();
    return true;
}

void ConferenceBridge::Stop()
{
    m_connect.stop();
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ConferenceBridge::Call(const QString &number)
{
    Send(QStringLiteral("dial"), QStringLiteral("sip:%1@%2").arg(number, m_domain));
}

void ConferenceBridge::Send(const QString &command, const QString &params)
{
    const QByteArray json = QJsonDocument(
        QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("params"), params },
            { QStringLiteral("token"), QString::number(++m_token) } })
                                .toJson(QJsonDocument::Compact);
    m_pending.append(QByteArray::number(json.size()) + ':' + json + ',');
    Flush();
}

void ConferenceBridge::Flush()
{
    if (m_control.state() != QAbstractSocket::ConnectedState)
        return;
    for (const QByteArray &command : std::as_const(m_pending))
        m_control.write(command);
    m_pending.clear();
}

} // namespace standin
