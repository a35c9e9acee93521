#include "transport/framelink.h"

#include <QtCore/QJsonDocument>
#include <QtNetwork/QSslError>
#include <QtWebSockets/QWebSocket>

namespace ks::chat {

FrameLink::FrameLink(qint64 maxFrameBytes, QObject *parent)
    : QObject(parent)
    , m_maxFrameBytes(maxFrameBytes)
{
}

FrameLink::~FrameLink()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void FrameLink::Open(const QUrl &url, const QSslConfiguration &configuration)
{
    if (m_socket)
        return;
    // Made here, so that the socket and its reading belong to this object's thread.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(m_maxFrameBytes);
    m_socket->setSslConfiguration(configuration);
    connect(m_socket, &QWebSocket::connected, this, &FrameLink::connected);
    connect(m_socket, &QWebSocket::disconnected, this,
        [this] { emit disconnected(m_socket->errorString()); });
    connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        emit frameRead(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    connect(m_socket, &QWebSocket::pong, this, &FrameLink::pong);
    connect(m_socket, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        emit sslRefused(texts);
    });
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
        [this](QAbstractSocket::SocketError) { emit failed(m_socket->errorString()); });
    m_socket->open(url);
}

void FrameLink::Send(const QJsonObject &frame)
{
    if (m_socket)
        m_socket->sendTextMessage(
            QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void FrameLink::Ping()
{
    if (m_socket)
        m_socket->ping();
}

} // namespace ks::chat
