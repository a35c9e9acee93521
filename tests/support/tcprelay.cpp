/*
 * Joins each connection accepted on a loopback port to a new socket towards the target and copies
 * bytes both ways from readyRead signals. m_sockets holds both ends of every live pair; a pair
 * leaves it when either end closes or fails, and cut() empties it at once. While the relay is
 * closed the server keeps listening, and accept() aborts what arrives.
 */
#include "support/tcprelay.h"

#include <QtNetwork/QTcpSocket>

namespace kstest {

TcpRelay::TcpRelay(const QHostAddress &target, quint16 targetPort, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TcpRelay::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

TcpRelay::~TcpRelay()
{
    cut();
}

void TcpRelay::setOpen(bool open)
{
    m_open = open;
    if (!open)
        cut();
}

void TcpRelay::cut()
{
    const QList<QTcpSocket *> sockets = std::exchange(m_sockets, {});
    for (QTcpSocket *socket : sockets) {
        // abort() emits disconnected, which would run the close lambda for a pair that is already
        // being ended here.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void TcpRelay::accept()
{
    while (QTcpSocket *inner = m_server.nextPendingConnection()) {
        if (!m_open) {
            inner->abort();
            inner->deleteLater();
            continue;
        }
        ++m_connections;
        auto *outer = new QTcpSocket(this);
        inner->setParent(this);
        m_sockets << inner << outer;
        const auto pipe = [](QTcpSocket *from, QTcpSocket *to) {
            connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
        };
        pipe(inner, outer);
        pipe(outer, inner);
        // Bytes that arrive before the target answers wait in the outer socket's buffer.
        connect(outer, &QTcpSocket::connected, inner, [inner, outer] {
            if (inner->bytesAvailable())
                outer->write(inner->readAll());
        });
        const auto close = [this, inner, outer] {
            // One failure can raise several signals, such as errorOccurred and then disconnected;
            // the first call removes the pair and a later one finds it gone.
            if (!m_sockets.contains(inner))
                return;
            m_sockets.removeAll(inner);
            m_sockets.removeAll(outer);
            inner->disconnect(this);
            outer->disconnect(this);
            inner->abort();
            outer->abort();
            // This runs inside a signal of one of the two sockets, so deleting them must wait for
            // the event loop.
            inner->deleteLater();
            outer->deleteLater();
        };
        connect(inner, &QTcpSocket::disconnected, this, close);
        connect(outer, &QTcpSocket::disconnected, this, close);
        connect(outer, &QTcpSocket::errorOccurred, this, close);
        outer->connectToHost(m_target, m_targetPort);
    }
}

} // namespace kstest
