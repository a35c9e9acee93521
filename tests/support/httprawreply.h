#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>

namespace kstest {

/// Writes one answer straight onto a connection, for what a well-behaved server never does:
/// answer late, trickle the body, or close the connection in the middle of it.
/// It lives as a child of the socket, so a connection the client closes takes it along.
class HttpRawReply : public QObject
{
    Q_OBJECT

public:
    struct Pacing
    {
        int delayMs = 0;
        qint64 truncateAfter = -1; // body bytes sent before the connection is closed
        int chunkSize = 0; // 0: the body in one piece
        int chunkIntervalMs = 0;
    };

    /// Starts writing `head` (status line and headers, blank line included) and `body`.
    static void start(
        QTcpSocket *socket, const QByteArray &head, const QByteArray &body, const Pacing &pacing);

private:
    HttpRawReply(
        QTcpSocket *socket, const QByteArray &head, const QByteArray &body, const Pacing &pacing);
    void writeHead();
    void writeNextChunk();

    QPointer<QTcpSocket> m_socket;
    QByteArray m_head;
    QByteArray m_body;
    Pacing m_pacing;
    qint64 m_sent = 0;
    QTimer m_timer;
};

} // namespace kstest
