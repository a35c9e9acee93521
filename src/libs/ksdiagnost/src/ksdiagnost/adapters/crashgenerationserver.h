#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>

#include "ksdiagnost/adapters/icrashgenerationserver.h"
#include "ksdiagnost/adapters/pidframe.h"

#include <ksdiagnost/ksdiagnost_export.h>

class QLocalServer;
class QLocalSocket;

namespace ks::diagnost::adapters {

/// The server end of the crash channel. Only processes of the trusted user (the current one)
/// are heard; each connection counts once its whole process id has arrived.
class KSDIAGNOST_EXPORT CrashGenerationServer : public QObject, public ICrashGenerationServer
{
    Q_OBJECT

public:
    CrashGenerationServer(const QString &serverName, ICrashGenerationServerCallback *callback);
    ~CrashGenerationServer() override;

    /// Listens on the channel's socket, replacing one left by an earlier server of that name
    /// (the watchdog runs once per user, so such a socket is stale).
    bool Listen() override;
    QString SocketPath() const;
    void SetTrustedUserId(uint userId) { m_trustedUserId = userId; }

private slots:
    void OnNewConnection();
    void OnReadPID();
    void OnDisconnected();

private:
    void ReadPid(QLocalSocket *socket);

    QLocalServer *m_server;
    QString m_serverName;
    ICrashGenerationServerCallback *m_callback;
    QMap<QLocalSocket *, IClientInfoPtr> m_clients;
    QHash<QLocalSocket *, PidFrame> m_pending;
    uint m_trustedUserId;
};

} // namespace ks::diagnost::adapters
