#pragma once

#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <QtCore/QList>

class QTcpSocket;

namespace kstest {

/// Passes TCP connections from a port on 127.0.0.1 to a target, byte for byte (TLS goes
/// through untouched), and breaks them on demand as a failing network would.
///
///     kstest::TcpRelay relay(QHostAddress::LocalHost, servicePort);
///     client->connectTo(relay.port());
///     relay.setOpen(false);   // every connection ends; new ones are refused at once
///     relay.setOpen(true);    // connections pass again
class TcpRelay : public QObject
{
    Q_OBJECT

public:
    TcpRelay(const QHostAddress &target, quint16 targetPort, QObject *parent = nullptr);
    ~TcpRelay() override;

    quint16 port() const { return m_server.serverPort(); }
    /// Connections passed through since the relay was made.
    int connectionCount() const { return m_connections; }
    void setOpen(bool open);

private:
    void accept();
    void cut();

    QTcpServer m_server;
    QHostAddress m_target;
    quint16 m_targetPort;
    bool m_open = true;
    int m_connections = 0;
    QList<QTcpSocket *> m_sockets;
};

} // namespace kstest
