#pragma once

#include <QtCore/QObject>
#include <QtNetwork/QLocalSocket>

#include "ksdiagnost/adapters/iexceptionhandler.h"

namespace ks::diagnost {
class IExceptionHandlerCallback;
}

namespace ks::diagnost::adapters {

/// The client's end of the crash channel: connects (retrying as long as the callback
/// agrees), announces the process id once, and then only keeps the connection open.
class Handler : public QObject, public IExceptionHandler
{
    Q_OBJECT

public:
    Handler(const QString &serverName, IExceptionHandlerCallback *callback);
    ~Handler() override;

private slots:
    void OnConnected();
    void OnError(QLocalSocket::LocalSocketError error);
    void OnDisconnected();

private:
    void Connect();

    QLocalSocket *m_socket;
    IExceptionHandlerCallback *m_callback;
    QString m_serverName;
    bool m_connected = false;
    qint32 m_attempts = 0;
};

} // namespace ks::diagnost::adapters
