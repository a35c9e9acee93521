#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>

#include <kschat/kschat_export.h>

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
///
/// Frames go on in batches (framesRead), so that a busy stream of pushes wakes the thread
/// that uses them a few times a second instead of once a push: a push that comes within
/// gatherMs of the last batch waits for the rest of that time; anything else (an answer, a
/// push after a quiet time, the end of the connection) sends what waits at once, in order.
class KSCHAT_EXPORT FrameLink : public QObject
{
    Q_OBJECT

public:
    /// No keep-alive with keepAliveMs 0.
    explicit FrameLink(
        qint64 maxFrameBytes, int keepAliveMs = 0, int gatherMs = 0, QObject *parent = nullptr);
    ~FrameLink() override; // aborts the connection

    void Open(const QUrl &url, const QSslConfiguration &configuration);
    void Send(const QJsonObject &frame);

signals:
    void connected();
    void disconnected(const QString &why);
    /// The frames read since the last batch, oldest first; an empty object for a frame that
    /// is not a JSON object.
    void framesRead(const QList<QJsonObject> &frames);
    void sslRefused(const QStringList &errors);
    void failed(const QString &text);

private:
    void KeepAlive();
    void Take(const QJsonObject &frame);
    void Deliver();

    const qint64 m_maxFrameBytes;
    const int m_keepAliveMs;
    QWebSocket *m_socket = nullptr;
    QTimer m_keepAlive;
    const int m_gatherMs;
    QTimer m_gather;
    QElapsedTimer m_sinceDelivery;
    QList<QJsonObject> m_held;
    bool m_heard = true; // anything came in since the last ping
};

} // namespace ks::chat
