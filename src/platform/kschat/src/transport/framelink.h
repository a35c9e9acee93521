#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>

class QWebSocket;

namespace ks::chat {

/// One WebSocket connection of JSON text frames, meant to live on a thread of its own: the
/// frames are put together, decoded and parsed there, so that a frame of megabytes never
/// holds the thread that uses them. Its signals are emitted on its own thread, in the order
/// the frames came in; the methods are called on that thread too (queued from elsewhere).
///
/// It keeps itself alive there too: once connected it pings every keep-alive interval, and a
/// connection that answered nothing (neither a pong nor a frame) since the previous ping is
/// ended and reported through disconnected(). A healthy idle connection thus tells nobody
/// anything, and the thread that uses it sleeps.
class FrameLink : public QObject
{
    Q_OBJECT

public:
    /// No keep-alive with keepAliveMs 0.
    explicit FrameLink(qint64 maxFrameBytes, int keepAliveMs = 0, QObject *parent = nullptr);
    ~FrameLink() override; // aborts the connection

    void Open(const QUrl &url, const QSslConfiguration &configuration);
    void Send(const QJsonObject &frame);

signals:
    void connected();
    void disconnected(const QString &why);
    /// An empty object for a frame that is not a JSON object.
    void frameRead(const QJsonObject &frame);
    void sslRefused(const QStringList &errors);
    void failed(const QString &text);

private:
    void KeepAlive();

    const qint64 m_maxFrameBytes;
    const int m_keepAliveMs;
    QWebSocket *m_socket = nullptr;
    QTimer m_keepAlive;
    bool m_heard = true; // anything came in since the last ping
};

} // namespace ks::chat
