#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>

class QWebSocket;

namespace ks::chat {

/// One WebSocket connection of JSON text frames, meant to live on a thread of its own: the
/// frames are put together, decoded and parsed there, so that a frame of megabytes never
/// holds the thread that uses them. Its signals are emitted on its own thread, in the order
/// the frames came in; the methods are called on that thread too (queued from elsewhere).
class FrameLink : public QObject
{
    Q_OBJECT

public:
    explicit FrameLink(qint64 maxFrameBytes, QObject *parent = nullptr);
    ~FrameLink() override; // aborts the connection

    void Open(const QUrl &url, const QSslConfiguration &configuration);
    void Send(const QJsonObject &frame);
    void Ping();

signals:
    void connected();
    void disconnected(const QString &why);
    /// An empty object for a frame that is not a JSON object.
    void frameRead(const QJsonObject &frame);
    void pong();
    void sslRefused(const QStringList &errors);
    void failed(const QString &text);

private:
    const qint64 m_maxFrameBytes;
    QWebSocket *m_socket = nullptr;
};

} // namespace ks::chat
