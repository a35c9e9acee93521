/*
 * Runs a WebSocket and turns its text messages into batches of JSON objects. Each message is
 * parsed and passed to Take, which queues it and either calls Deliver or leaves that to the gather
 * timer. The keep-alive timer and the socket handlers share one flag that tells whether the peer
 * was heard.
 */
#include "transport/framelink.h"

#include "transport/frames.h"

#include <QtCore/QJsonDocument>
#include <QtNetwork/QSslError>
#include <QtWebSockets/QWebSocket>

#include <utility>

namespace ks::chat {

FrameLink::FrameLink(qint64 maxFrameBytes, int keepAliveMs, int gatherMs, QObject *parent)
    : QObject(parent)
    , m_maxFrameBytes(maxFrameBytes)
    , m_keepAliveMs(keepAliveMs)
    , m_keepAlive(this) // moves along with the link to its thread
    , m_gatherMs(gatherMs)
    , m_gather(this)
{
    connect(&m_keepAlive, &QTimer::timeout, this, &FrameLink::KeepAlive);
    m_gather.setSingleShot(true);
    connect(&m_gather, &QTimer::timeout, this, &FrameLink::Deliver);
}

FrameLink::~FrameLink()
{
    if (m_socket) {
        // Disconnected first, so that aborting cannot run the handlers below on an object being
        // destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void FrameLink::Open(const QUrl &url, const QSslConfiguration &configuration)
{
    // The socket is never reset, so a link serves one connection; a further Open does nothing.
    if (m_socket)
        return;
    // Made here, so that the socket and its reading belong to this object's thread.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(m_maxFrameBytes);
    m_socket->setSslConfiguration(configuration);
    connect(m_socket, &QWebSocket::connected, this, [this] {
        // Counts as a sign of life, so the first keep-alive tick sends a ping instead of ending
        // the connection.
        m_heard = true;
        if (m_keepAliveMs > 0)
            m_keepAlive.start(m_keepAliveMs);
        emit connected();
    });
    connect(m_socket, &QWebSocket::disconnected, this, [this] {
        m_keepAlive.stop();
        // Frames still held go out before the end is reported.
        Deliver();
        emit disconnected(m_socket->errorString());
    });
    connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        m_heard = true;
        Take(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    connect(m_socket, &QWebSocket::pong, this, [this] { m_heard = true; });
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

void FrameLink::Take(const QJsonObject &frame)
{
    m_held.append(frame);
    const bool push = frame.contains(frames::kUpdate);
    // With 100 ms to gather and the last batch 30 ms ago, a push waits 70 ms. A running timer is
    // not restarted, or a steady stream would keep postponing delivery. Before the first batch the
    // clock is invalid, so the first push goes straight on.
    if (push && m_gatherMs > 0 && m_sinceDelivery.isValid() &&
        m_sinceDelivery.elapsed() < m_gatherMs) {
        if (!m_gather.isActive())
            m_gather.start(int(m_gatherMs - m_sinceDelivery.elapsed()));
        return;
    }
    Deliver();
}

void FrameLink::Deliver()
{
    m_gather.stop();
    if (m_held.isEmpty())
        return;
    m_sinceDelivery.start();
    // The list is emptied before the signal, so a slot that leads back here cannot deliver the
    // same frames twice.
    emit framesRead(std::exchange(m_held, {}));
}

void FrameLink::KeepAlive()
{
    if (!m_socket)
        return;
    if (!m_heard) {
        // Silent since the last ping: the peer or the path is gone without a word.
        m_keepAlive.stop();
        // Keeps the abort from also reaching the disconnected handler, so the end is reported
        // once.
        m_socket->disconnect(this);
        m_socket->abort();
        Deliver();
        emit disconnected(QStringLiteral("no answer to a ping"));
        return;
    }
    // Cleared before each ping and set again by a pong or a frame. A peer falling silent is thus
    // noticed one to two intervals after it was last heard.
    m_heard = false;
    m_socket->ping();
}

} // namespace ks::chat
